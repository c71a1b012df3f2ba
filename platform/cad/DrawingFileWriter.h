#pragma once

// Saves a drawing the way fileio::writeFileAtomically writes any file (a
// temporary file in the same folder, flushed to disk and renamed over the
// drawing, whose mode it keeps), but from pieces: a large drawing is copied
// from its original bytes and its changed values without ever being
// assembled in memory. On failure the drawing on disk is untouched.

#include "platform/fileio/AtomicFile.h"

#include <QByteArrayView>
#include <QString>

#include <functional>

namespace kalvento::cad {

// Takes the next piece of the file; false once writing has failed.
using PieceSink = std::function<bool(QByteArrayView piece)>;

// `produce` writes the whole content into the sink and returns false when it
// could not. Returns true when the file was replaced; otherwise `error` (when
// given) says why.
bool writeDrawingFileAtomically(const QString& path,
                                const std::function<bool(const PieceSink&)>& produce,
                                QString* error = nullptr);

// Tests: a hook asked before each step of a drawing save (the steps of
// fileio::WriteStep); when it returns true the step fails. An empty function
// removes it.
void setDrawingWriteFaultHook(std::function<bool(fileio::WriteStep, const QString& path)> hook);

} // namespace kalvento::cad
