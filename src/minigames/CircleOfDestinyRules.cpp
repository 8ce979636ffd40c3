/*
 * Turns circle angles into words and words into lit buttons. An angle becomes a word index,
 * SharedWord compares the words at two such indices, and SliderWordFor decides whether the result
 * may light the slider. Press then works on the Buttons state: the slider's word lights a half,
 * and lit halves open the way to their face. Solved looks at the faces alone.
 */
#include "minigames/CircleOfDestinyRules.h"

#include <cmath>

namespace ostrel::destiny {

namespace {

constexpr float kFullTurn = 360.0f;

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

int StepCount(int rotateAngle)
{
    // rotateAngle must not be 0. A step of 45 gives 8 positions, and one of 50 gives 7.
    return 360 / rotateAngle;
}

int WordIndex(float angle, int rotateAngle)
{
    // Whole turns only: a circle turned eight times by 45 stands at 360,
    // which shows word 0; one turned back from 0 stands at -45, word 7.
    float a = std::fmod(angle, kFullTurn);
    if (a < 0.0f)
        a += kFullTurn;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which would index one past
    // the last word.
    if (a >= kFullTurn)
        a -= kFullTurn;
    return static_cast<int>(a / static_cast<float>(rotateAngle));
}

std::vector<std::string> SplitCode(const std::string& code)
{
    std::vector<std::string> words;
    if (code.empty())
        return words;
    std::string::size_type start = 0;
    while (true) {
        const auto end = code.find(';', start);
        // Each separator closes a word, so "a;;b" gives "a", "" and "b", and a trailing one adds
        // an empty word. Keeping the blanks preserves the index of the words after them.
        words.push_back(Trimmed(code.substr(start, end == std::string::npos ? std::string::npos : end - start)));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return words;
}

std::string SharedWord(const std::vector<std::string>& circle1, int index1,
                       const std::vector<std::string>& circle2, int index2)
{
    if (index1 < 0 || index2 < 0 || index1 >= int(circle1.size()) || index2 >= int(circle2.size()))
        return {};
    if (circle1[index1] != circle2[index2])
        return {};
    return circle1[index1];
}

std::string HalfName(const std::string& face, int half)
{
    return face + "_Half_" + std::to_string(half);
}

std::string SliderWordFor(const Buttons& buttons, const std::string& sharedWord)
{
    if (sharedWord.empty() || buttons.lit.count(sharedWord))
        return {};
    if (!buttons.faces.count(sharedWord) && !buttons.halves.count(sharedWord))
        return {};
    return sharedWord;
}

PressResult Press(Buttons& buttons, const std::string& name)
{
    if (buttons.lit.count(name))
        return PressResult::Error;
    if (buttons.halves.count(name)) {
        // A half is refused while the slider is dark. Lighting it uses the slider up, so the next
        // half needs a new slider word.
        if (buttons.sliderWord.empty() || name != buttons.sliderWord)
            return PressResult::Error;
        buttons.lit.insert(name);
        buttons.sliderWord.clear();
        return PressResult::Lit;
    }
    if (buttons.faces.count(name)) {
        // A half the map lacks is passed over, so a face without halves lights at its first press.
        for (int half = 1; half <= 2; ++half) {
            const std::string halfName = HalfName(name, half);
            if (buttons.halves.count(halfName) && !buttons.lit.count(halfName))
                return PressResult::Error;
        }
        buttons.lit.insert(name);
        return PressResult::Lit;
    }
    return PressResult::Error;
}

bool Solved(const Buttons& buttons)
{
    for (const auto& face : buttons.faces) {
        if (!buttons.lit.count(face))
            return false;
    }
    // The loop finds nothing unlit in an empty set, so a map without faces is kept from counting
    // as solved here.
    return !buttons.faces.empty();
}

}  // namespace ostrel::destiny
