#pragma once

#include <QString>

namespace shtormal::win {

// The framework's message when a text field holds more characters than
// its limit allows.
inline QString MaxCharsMessage(int limit) { return QString::fromUtf8("Введите не более %1 символов.").arg(limit); }

}  // namespace shtormal::win
