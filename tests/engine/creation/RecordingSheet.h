/*
 * Puts a logging layer around every level of the spreadsheet objects, from the application down to
 * the worksheet. A caller starts with the application from create(), and each object it reaches
 * from there is wrapped in turn, so that all of them append to one shared list. Calls are passed
 * on to the built-in implementation, so a real workbook results along with the log. The wrappers
 * hold that list by reference, so the recorder must outlive every object obtained through it.
 */
#pragma once

#include "platform/sheet/SheetAutomation.h"
#include "platform/sheet/builtin/BuiltinSheet.h"

#include <QStringList>

#include <memory>

namespace kalvento::test {

// Wraps the built-in spreadsheet instance and logs, in order, the calls that
// change a workbook: "add", "saveAs", "cell r,c=text", "selectAll",
// "format=@", "autofit", "save", "visible=1", "quit".
class RecordingSheet {
public:
    // It is not cleared by create(), so the entries of several applications made from one recorder
    // follow each other.
    QStringList log;

    sheet::ApplicationPtr create()
    {
        return std::make_shared<App>(std::make_shared<sheet::builtin::BuiltinApplication>(), log);
    }

private:
    struct Sheet final : sheet::Worksheet {
        Sheet(sheet::WorksheetPtr inner, QStringList& log) : m_inner(std::move(inner)), m_log(log)
        {
        }
        QString cellText(int row, int column) const override
        {
            return m_inner->cellText(row, column);
        }
        void setCellText(int row, int column, const QString& text) override
        {
            // The entry is added before the call is passed on, here and in the other logging
            // methods, so a call that throws is still in the log. The text is filled in last, so a
            // "%1" inside it is not taken for a placeholder.
            m_log << QStringLiteral("cell %1,%2=%3").arg(row).arg(column).arg(text);
            m_inner->setCellText(row, column, text);
        }
        void selectAllCells() override
        {
            m_log << QStringLiteral("selectAll");
            m_inner->selectAllCells();
        }
        void autoFitAllColumns() override
        {
            m_log << QStringLiteral("autofit");
            m_inner->autoFitAllColumns();
        }
        sheet::WorksheetPtr m_inner;
        QStringList& m_log;
    };
    struct Book final : sheet::Workbook {
        Book(sheet::WorkbookPtr inner, QStringList& log) : m_inner(std::move(inner)), m_log(log) {}
        QString fullName() const override { return m_inner->fullName(); }
        // Each call makes a new wrapper, so two requests for the same sheet give different objects
        // that share the log. Compare their content, not their pointers.
        sheet::WorksheetPtr worksheet(int index) const override
        {
            return std::make_shared<Sheet>(m_inner->worksheet(index), m_log);
        }
        void saveAs(const QString& path) override
        {
            m_log << QStringLiteral("saveAs");
            m_inner->saveAs(path);
        }
        void save() override
        {
            m_log << QStringLiteral("save");
            m_inner->save();
        }
        // Closing leaves no entry, so a log cannot show whether or when a workbook was closed.
        void close() override { m_inner->close(); }
        sheet::WorkbookPtr m_inner;
        QStringList& m_log;
    };
    struct Books final : sheet::Workbooks {
        Books(sheet::WorkbooksPtr inner, QStringList& log) : m_inner(std::move(inner)), m_log(log)
        {
        }
        // Opening is not logged, but the workbook is still wrapped, so later changes to it are.
        sheet::WorkbookPtr open(const QString& path, bool readOnly) override
        {
            return std::make_shared<Book>(m_inner->open(path, readOnly), m_log);
        }
        sheet::WorkbookPtr add() override
        {
            m_log << QStringLiteral("add");
            return std::make_shared<Book>(m_inner->add(), m_log);
        }
        sheet::WorkbooksPtr m_inner;
        QStringList& m_log;
    };
    struct App final : sheet::Application {
        App(sheet::ApplicationPtr inner, QStringList& log) : m_inner(std::move(inner)), m_log(log)
        {
        }
        bool visible() const override { return m_inner->visible(); }
        void setVisible(bool visible) override
        {
            m_log << QStringLiteral("visible=%1").arg(int(visible));
            m_inner->setVisible(visible);
        }
        sheet::WorkbooksPtr workbooks() const override
        {
            return std::make_shared<Books>(m_inner->workbooks(), m_log);
        }
        void setSelectionNumberFormat(const QString& format) override
        {
            m_log << QStringLiteral("format=") + format;
            m_inner->setSelectionNumberFormat(format);
        }
        void quit() override
        {
            m_log << QStringLiteral("quit");
            m_inner->quit();
        }
        sheet::ApplicationPtr m_inner;
        QStringList& m_log;
    };
};

} // namespace kalvento::test
