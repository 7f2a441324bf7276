/*
 * Sends the records code's player messages to a translated warning box and its log messages to
 * lcFiles, untranslated.
 */
#include "ui/dialogs/records_boxes.h"

#include <QString>

#include "ui/app/logging.h"
#include "ui/language/game_texts.h"

namespace shtormal::ui {

void RecordsBoxes::ShowWarning(const std::string& text) { boxes_.warn(translatedGameText(text)); }

void RecordsBoxes::LogWarning(const std::string& text) { qCWarning(lcFiles).noquote() << QString::fromStdString(text); }

}  // namespace shtormal::ui
