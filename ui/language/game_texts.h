#pragma once

#include <QString>
#include <string>
#include <vector>

namespace shtormal::ui {

// The texts the engine and the records table give the window (the message
// line, the records table's boxes, the name checks) are Russian and the same
// in every language: the trace tool and the files see them as they are.  The
// window shows them in the interface language: a whole text, or each line of
// it, is looked up among the known texts, where %1, %2 stand for what a text
// carries (a number, a file, a character).  A text not known is shown as it
// is.
QString translatedGameText(const std::string& utf8Text);

// The known texts, as written in Russian, with %1 and %2 where they carry
// something.
std::vector<const char*> knownGameTexts();

}  // namespace shtormal::ui
