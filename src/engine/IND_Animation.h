#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class IND_Surface;

// An animation: pictures (frames) and sequences of them, each step showing a
// frame for a number of milliseconds. Filled by IND_AnimationManager from our
// XML format:
//
//   <animation>
//     <frame name="eye0" file="eye0.png"/>          (file relative to the XML's folder)
//     <sequence name="watch">
//       <step frame="eye0" time="120"/>              (time in milliseconds, above 0)
//     </sequence>
//   </animation>
class IND_Animation {
public:
    struct Step {
        int frame = 0;
        uint32_t milliseconds = 0;
    };

    IND_Animation();
    ~IND_Animation();
    IND_Animation(const IND_Animation&) = delete;
    IND_Animation& operator=(const IND_Animation&) = delete;

    bool IsLoaded() const { return !sequences_.empty(); }
    int GetNumSequences() const { return int(sequences_.size()); }
    // Milliseconds one pass of the sequence takes; 0 for a sequence that does not exist.
    uint64_t GetSequenceLength(int sequence) const;

    // The frame the sequence shows `elapsed` milliseconds after it began,
    // passes repeating; none for a sequence or frame that does not exist.
    const IND_Surface* FrameAt(int sequence, uint64_t elapsed) const;
    // The last frame of the sequence.
    const IND_Surface* LastFrame(int sequence) const;

private:
    friend class IND_AnimationManager;
    struct Sequence {
        std::vector<Step> steps;
        uint64_t length = 0;
    };
    void Clear();

    std::vector<std::unique_ptr<IND_Surface>> frames_;
    std::vector<Sequence> sequences_;
};
