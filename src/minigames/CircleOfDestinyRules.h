#pragma once
#include <set>
#include <string>
#include <vector>

// The rules of the circle of destiny without its pictures: which word a
// circle shows at an angle, when the slider lights, and what a press on a
// half or a face achieves.
namespace ostrel::destiny {

// The number of step positions of a circle: trunc(360 / step).
int StepCount(int rotateAngle);

// The word index a circle shows at `angle` degrees: the angle brought into
// [0, 360) by whole turns, divided by the step and truncated.
int WordIndex(float angle, int rotateAngle);

// The code text split at ";" in order; white space around a word is dropped
// and empty entries are kept as empty words (which never light the slider).
std::vector<std::string> SplitCode(const std::string& code);

// The word both circles show, or empty when their words differ or either
// position lies beyond its list.
std::string SharedWord(const std::vector<std::string>& circle1, int index1,
                       const std::vector<std::string>& circle2, int index2);

// The two half names of a face.
std::string HalfName(const std::string& face, int half);

// The lit buttons and the slider. Names are those of the map's nodes.
struct Buttons {
    std::set<std::string> faces;  // every face of the map
    std::set<std::string> halves; // every half of the map
    std::set<std::string> lit;
    std::string sliderWord;       // empty while the slider is dark
};

// The slider word for the shared word: the word itself when it names a button
// not yet lit, else empty.
std::string SliderWordFor(const Buttons& buttons, const std::string& sharedWord);

enum class PressResult { Error, Lit };

// A press on a half or face: a half lights when it is the slider's word (the
// slider goes dark); a face lights when each of its halves that exists is lit.
// Anything else changes nothing and is an error.
PressResult Press(Buttons& buttons, const std::string& name);

// Every face lit.
bool Solved(const Buttons& buttons);

}  // namespace ostrel::destiny
