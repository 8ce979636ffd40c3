#pragma once
#include "core/WidgetBase.h"
#include "scene/LMap.h"
#include "toolkit/SlotsSetBase.h"
#include "ui/WindowServices.h"

#include <string>

namespace ostrel {

// The base of every window and mini-game: a scene map of its own whose layer-0
// nodes are drawn on the widget's layer, a fade in and out of those nodes
// together, and a black veil over everything drawn before the window while it
// is shown. Made on the loading thread, used on the main thread.
class WidgetBaseOstrel : public WidgetBase, public SlotsSetBase {
public:
    static constexpr double kOpaque = 255.0;
    static constexpr double kDefaultDimFactor = 0.5;

    explicit WidgetBaseOstrel(const WindowServices& services);
    // Takes every node's sprite out of the engine and logs the widget's end.
    ~WidgetBaseOstrel() override;

    // Runs the fade; the first frame after Show or Close leaves it standing.
    void Update(int mouseX, int mouseY, int flag) override;
    // The veil over the whole window, then the widget's own layer.
    void Render() override;
    // Fades in from the current alpha at the speed "MenuFadeSpeed".
    void Show() override;
    // Fades out; the window stays visible until the fade has ended.
    void Close() override;

    // A copy of the node in the target map, on the node's layer and under its
    // name, shown.
    static LMapNode* CloneNode(LMapNode& source, LMap& target);

    double GetAlpha() const { return alpha_; }
    bool IsFadeFinished() const { return fadeFinished_; }
    bool IsFadingIn() const { return fadingIn_; }
    double GetDimFactor() const { return dimFactor_; }
    // 0 switches the veil off.
    void SetDimFactor(double factor) { dimFactor_ = factor; }
    LMap& GetMap() { return map_; }
    const LMap& GetMap() const { return map_; }
    const WindowServices& Services() const { return services_; }

protected:
    // Loads the window's map (a file that cannot be read leaves it empty) and
    // moves its layer-0 sprites to the widget's layer, fully transparent.
    void LoadMap(const std::string& path);
    // The alpha as the transparency of sprites and elements, 0..255.
    int AlphaByte() const;
    // The mouse in the widget's own logical pixels.
    int ToWindowX(int mouseX) const;
    int ToWindowY(int mouseY) const;

    WindowServices services_;

private:
    LMap map_;
    bool fadingIn_ = false;
    double alpha_ = 1.0;
    double fadeSpeed_ = 255.0;
    bool fadeFinished_ = true;
    double dimFactor_ = kDefaultDimFactor;
    bool skipNextFrame_ = true;
};

}  // namespace ostrel
