/*
 * Checks the chosen file each time the dialog is accepted and keeps the dialog open when a check
 * fails. accept() asks refusal() for a reason: an empty one passes control on to QFileDialog, any
 * other is shown as a warning and the user can choose again.
 */
#include "platform/desktop/widgets/CheckedFileDialog.h"

#include <QMessageBox>

namespace kalvento::desktop {

bool isReadOnlyFile(const QString& path)
{
    const QFileInfo info(path);
    constexpr QFile::Permissions anyWrite =
        QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    // Both tests are needed: for the root user a file with mode 0444 still counts as writable, and
    // only the missing write bits show it as read-only.
    return !info.isWritable() || !(info.permissions() & anyWrite);
}

CheckedFileDialog::CheckedFileDialog(QWidget* parent, const QString& caption)
    : QFileDialog(parent, caption)
{
    // A native dialog is run by the platform, so accept() could not hold it open.
    setOption(QFileDialog::DontUseNativeDialog);
}

QString CheckedFileDialog::refusal() const
{
    // Files chosen for opening are not checked here.
    if (acceptMode() != QFileDialog::AcceptSave)
        return {};
    const QStringList files = selectedFiles();
    if (files.isEmpty())
        return {};
    const QFileInfo chosen(files.first());
    if (chosen.isDir())
        return {}; // the dialog goes into the folder
    if (m_folderMustExist && !chosen.absoluteDir().exists())
        return QFileDialog::tr(
                   "%1\nDirectory not found.\nPlease verify the correct directory name was given.")
            .arg(QDir::toNativeSeparators(chosen.absolutePath()));
    if (m_refuseReadOnly && chosen.exists() && isReadOnlyFile(chosen.absoluteFilePath()))
        return tr("%1\nThe file is read-only.\nPlease choose another file name.")
            .arg(chosen.fileName());
    return {};
}

void CheckedFileDialog::accept()
{
    const QString why = refusal();
    if (why.isEmpty()) {
        QFileDialog::accept(); // asks before replacing a file when told to
        return;
    }
    QMessageBox::warning(this, windowTitle(), why);
}

} // namespace kalvento::desktop
