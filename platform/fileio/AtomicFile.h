#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace kalvento::fileio {

// Every file the program writes (drawings, settings files, workbooks) goes
// through here: the data goes to a temporary file in the target's folder, is
// flushed to disk and then renamed over the target, so a crash or a failed
// write never leaves half a file. An existing target keeps its permissions.
//
// Returns true on success. On failure the target is untouched and, when
// `error` is given, it receives a description.
bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr);

// Takes the next piece of the file; returns false once writing has failed.
using PieceSink = std::function<bool(QByteArrayView piece)>;

// The same from pieces, for files too large to assemble in memory (a drawing
// copied from its original bytes and its changed values): `produce` hands the
// whole content to the sink and returns false when it could not.
bool writeFileAtomically(const QString& path, const std::function<bool(const PieceSink&)>& produce,
                         QString* error = nullptr);

// The steps of one atomic write, in order. Tests make the Nth step fail to
// check that nothing is lost at any point.
enum class WriteStep { Open, Write, Commit };

// Installs a fault hook that is asked before each step; when it returns true
// the step fails. An empty function removes the hook.
void setWriteFaultHook(std::function<bool(WriteStep, const QString& path)> hook);

} // namespace kalvento::fileio
