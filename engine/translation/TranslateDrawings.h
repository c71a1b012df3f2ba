#pragma once

namespace kalvento {

// The translation job: lets the user choose languages of the current word
// list, loads its translation pairs, and rewrites the matching attributes (and,
// when the settings say so, TEXT and MTEXT entities) of every selected drawing
// through the CAD host, saving each processed drawing in place. Runs to its
// end; every failure it reports goes through a message box.
void TranslateDrawings();

} // namespace kalvento
