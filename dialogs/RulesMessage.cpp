#include "RulesMessage.h"

#include <array>

namespace kelvadro {

std::string RulesText() {
    static constexpr std::array<const char*, 5> kLines = {
        "・一定時間内にｷｬﾗｸﾀを移動させて、同種類の２つ以上の隣り合ったｷｬﾗｸﾀを消してください",
        "・消したｷｬﾗｸﾀの場所は消せないｷｬﾗｸﾀになります",
        "・ｷｬﾗｸﾀを消すと一定時間のボーナスタイムが与えられます",
        "・全てのｷｬﾗｸﾀを消すことができれば終わりです",
        "・スコアはすべてのｷｬﾗｸﾀを消した時点の残り時間です",
    };
    std::string text;
    for (const char* line : kLines) {
        if (!text.empty()) {
            text += "\r\r";
        }
        text += line;
    }
    return text;
}

}  // namespace kelvadro
