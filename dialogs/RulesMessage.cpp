/*
 * Joins the rule lines with separators only between them, so none leads or trails.
 */
#include "RulesMessage.h"

#include "Texts.h"

namespace kelvadro {

std::string RulesText() {
    std::string text;
    for (const char* line : texts::kRules) {
        if (!text.empty()) {
            text += "\r\r";
        }
        text += line;
    }
    return text;
}

}  // namespace kelvadro
