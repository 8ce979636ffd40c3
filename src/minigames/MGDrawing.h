#pragma once
#include "minigames/DrawingPlay.h"
#include "minigames/HostedMiniGame.h"

#include <string>

// The fire drawing: trace each symbol through its checkpoints after its
// example (DrawingPlay); a bad stroke runs the room's "MGDrawingError".
class MGDrawing : public HostedMiniGame {
public:
    MGDrawing(const MiniGameServices& services, std::string mapFile);

    void Show() override;
    // The brush goes out, then the frame's completion.
    void Complete() override;
    void OnError() override { play_.OnError(); }
    void Reset() override;

    const ostrel::DrawingPlay& GetPlay() const { return play_; }

private:
    void Play(int x, int y) override { play_.Update(x, y); }
    const LMap& PlayMap() const override { return play_.Map(); }

    ostrel::DrawingPlay play_;
};
