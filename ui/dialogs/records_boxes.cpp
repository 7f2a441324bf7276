#include "dialogs/records_boxes.h"

#include <QString>

namespace shtormal::ui {

void RecordsBoxes::ShowWarning(const std::string& text) { boxes_.warn(QString::fromStdString(text)); }

}  // namespace shtormal::ui
