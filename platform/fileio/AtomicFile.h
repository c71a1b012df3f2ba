#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

namespace kalvento::fileio {

// Every file the program writes (drawings, settings files, workbooks, the
// scratch database made from its template) is saved here. A save either puts
// the whole new content in place, flushed to the disk, or fails and leaves
// the old file as it was, byte for byte: any failed or short write fails it,
// and `error` then gives the system's own reason ("No space left on device").
//
// The new content goes to a temporary file beside the target, which then
// takes the target's place by a rename. The saved file keeps its identity:
// owner and group, mode with the set-id and sticky bits, extended attributes
// and ACL. Where a new file cannot carry that identity (the file has several
// names, or an owner or group the saver cannot give it), the content is
// written into the file itself instead, with a complete copy of the old
// content kept beside it until the new content is flushed (InPlaceSave.h).
// A symbolic link stays a link: the file it names is saved.
//
// A save holds an advisory lock on the file while it works, and first clears
// up after an earlier save of the same file that was killed midway: its
// temporary files go, and a save in place that was cut short is undone
// (SideFiles.h names these files).
//
// Returns true on success.
bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr);

// Takes the next piece of the file; returns false once writing has failed.
using PieceSink = std::function<bool(QByteArrayView piece)>;

// The same from pieces, for files too large to assemble in memory (a drawing
// copied from its original bytes and its changed values): `produce` hands the
// whole content to the sink and returns false when it could not.
bool writeFileAtomically(const QString& path, const std::function<bool(const PieceSink&)>& produce,
                         QString* error = nullptr);

// A read-modify-write save, for files that several processes change a piece
// at a time (settings files): under the save's lock, the current content
// (nothing when the file does not exist) goes to `change`, and what `change`
// returns is saved (nothing: the file is left as it is). Updates of one file
// by several processes therefore follow one another and none is lost.
bool updateFileAtomically(
    const QString& path,
    const std::function<std::optional<QByteArray>(const std::optional<QByteArray>& current)>&
        change,
    QString* error = nullptr);

// The steps of one save, in order. Tests make the Nth step fail to check that
// nothing is lost at any point.
enum class WriteStep {
    Open,   // creating a file beside the target
    Write,  // each write of content
    Commit, // putting the new content in place
};

// Installs a fault hook that is asked before each step; when it returns true
// the step fails. An empty function removes the hook.
void setWriteFaultHook(std::function<bool(WriteStep, const QString& path)> hook);

} // namespace kalvento::fileio
