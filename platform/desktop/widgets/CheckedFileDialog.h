#pragma once

#include <QFileDialog>

namespace kalvento::desktop {

// Qt's file dialog, widgets-based on every platform, with the checks that the
// common dialog's flags ask for and Qt's save dialog does not make: the
// folder of the chosen name must exist, and a read-only file is refused. Each
// refusal says why in a message and leaves the dialog open.
class CheckedFileDialog final : public QFileDialog {
    Q_OBJECT

public:
    CheckedFileDialog(QWidget* parent, const QString& caption);

    void setFolderMustExist(bool on) { m_folderMustExist = on; }
    void setRefuseReadOnly(bool on) { m_refuseReadOnly = on; }

    void accept() override;

private:
    // Why the chosen name cannot be taken, or nothing.
    QString refusal() const;

    bool m_folderMustExist = false;
    bool m_refuseReadOnly = false;
};

// Whether a file is read-only: the user may not write it, or nobody may (its
// write permissions are all off, which even the superuser's writes respect
// here).
bool isReadOnlyFile(const QString& path);

} // namespace kalvento::desktop
