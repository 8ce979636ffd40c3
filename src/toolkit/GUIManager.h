#pragma once
#include "toolkit/GUIElement.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class IND_Input;
class IND_Render;
class IND_TTF_FontManager;

// The interface toolkit's element manager, a process-wide object the engine
// wrapper starts and ends. It holds elements by name on numbered layers,
// hands one layer's elements the engine's input and draws one layer. The
// loading thread may add elements while the main thread draws, so every call
// is guarded; handlers run with the lock released and may add, detach and
// delete elements while their layer is being updated, or wait for a thread
// that does.
class GUIManager {
public:
    // Started and ended by the engine wrapper's Init and End; the object
    // ends with the process.
    static GUIManager* Instance();

    bool Init(IND_Render* render, IND_TTF_FontManager* fonts);
    // Destroys every element still held.
    void End();

    // Takes the element under the name on the layer and owns it from then on.
    // Refused (the caller keeps the element) for no element, an empty name, a
    // name the layer already holds, or an element held already.
    bool AddElement(GUIElement* element, const std::string& name, int layer);
    // Destroys the element of that name on the layer; false when there is none.
    bool DeleteElement(const std::string& name, int layer);
    // Takes the element off the layer without destroying it and hands it back
    // to the caller, who may add it again; none when there is no such element.
    GUIElement* DetachElement(const std::string& name, int layer);
    GUIElement* FindElement(const std::string& name, int layer) const;

    // The element that receives the keys (only a held element that takes keys; none clears it).
    void SetFocus(GUIElement* element);
    GUIElement* GetFocus() const;

    // One frame of the layer: mouse position in the layer's coordinates and the
    // engine input's buttons and keys of this frame (no input: no buttons or keys).
    void UpdateAll(int layer, IND_Input* input, int mouseX, int mouseY);
    // Draws the layer's shown elements in the order they were added, through
    // the renderer's current viewport and camera.
    void RenderAll(int layer);

private:
    using Layer = std::vector<std::unique_ptr<GUIElement>>;

    // Ends a layer update however it is left; the last one to end destroys
    // the elements deleted meanwhile.
    class UpdateScope {
    public:
        explicit UpdateScope(GUIManager& manager) : manager_(manager) {}
        ~UpdateScope();

    private:
        GUIManager& manager_;
    };

    // Where the layer's mouse is this frame and the topmost element under it.
    struct Pointer {
        int layer;
        GUIElement* top;
        int x, y;
    };
    // These take the lock only while they decide, never while a hook runs.
    void PressLeft(const Pointer& pointer);
    void DragCaptured(const Pointer& pointer);
    // Ends the capture; reported, the release reaches the element under the
    // mouse and the captured one.
    void ReleaseLeft(const Pointer& pointer, bool report);
    // Hands the characters typed since the last key to the focus and empties them.
    void HandOutText(int layer, std::wstring& text);

    // These three take the lock; the rest expect it taken.
    bool IsHeld(int layer, const GUIElement* element) const;
    bool IsHeldAndEnabled(int layer, const GUIElement* element) const;
    // The focus, when it may take keys on this layer now.
    GUIElement* KeyReceiver(int layer) const;
    bool Holds(int layer, const GUIElement* element) const;
    std::unique_ptr<GUIElement> Take(const std::string& name, int layer);
    void Forget(const GUIElement* element);

    mutable std::recursive_mutex lock_;
    IND_Render* render_ = nullptr;
    IND_TTF_FontManager* fonts_ = nullptr;
    std::map<int, Layer> layers_;
    GUIElement* focus_ = nullptr;
    GUIElement* capture_ = nullptr;
    // Elements deleted while a layer update runs live on until it ends, so a
    // handler may delete the element whose event it is handling.
    int updating_ = 0;
    std::vector<std::unique_ptr<GUIElement>> deleted_;
};
