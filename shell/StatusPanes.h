#pragma once

#include <QString>

namespace kalvento {

// The status bar's panes as the shell's windows write them. The main window
// implements it; until one is installed, texts go nowhere.
class StatusPanes {
public:
    virtual ~StatusPanes() = default;
    virtual void setPaneText(int paneId, const QString& text) = 0;
};

namespace StatusPaneId {
inline constexpr int SettingsFile = 998; // the current settings file
inline constexpr int WordList = 999;     // the current word list
} // namespace StatusPaneId

namespace detail {
class NoStatusPanes final : public StatusPanes {
public:
    void setPaneText(int, const QString&) override {}
};

inline StatusPanes*& installedStatusPanes()
{
    static StatusPanes* installed = nullptr;
    return installed;
}
} // namespace detail

// The installed status bar, or one that ignores every text.
inline StatusPanes& statusPanes()
{
    static detail::NoStatusPanes none;
    StatusPanes* installed = detail::installedStatusPanes();
    return installed ? *installed : none;
}

// Installs `panes` (not owned); nullptr goes back to ignoring texts.
inline void setStatusPanes(StatusPanes* panes)
{
    detail::installedStatusPanes() = panes;
}

} // namespace kalvento
