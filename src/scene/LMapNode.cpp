/*
 * Creates the drawable objects of a map, one factory for each kind, and answers pixel tests on
 * them. A factory that succeeds loads the content, gives it to the sprite, registers the sprite
 * with the entity manager and then sets its editor area. The visible picture is a shared surface
 * from the resources or a text surface from the font manager, and each is released through the
 * service that made it. HitTest and GetPixel read a separate hit-test image, which ChangeSurface
 * and, for text on an image, SetText replace along with the visible picture.
 */
#include "scene/LMapNode.h"

#include "core/BaseResources.h"
#include "core/CIndieLib.h"
#include "core/DebugLog.h"
#include "core/PakInterface.h"
#include "core/TextMap.h"
#include "core/TextUtils.h"
#include "engine/IND_AnimationManager.h"
#include "engine/IND_Entity2dManager.h"
#include "engine/IND_Image.h"
#include "engine/IND_ImageManager.h"
#include "engine/IND_Particle.h"
#include "engine/IND_Surface.h"
#include "engine/IND_TTF_FontManager.h"
#include "scene/MapFileNames.h"

#include <cmath>

namespace {

// The game's stored angles were made with this value of pi; a script's
// half turn (3.1415 radians) must come out as exactly 180 degrees.
constexpr double kScriptPi = 3.1415;

// Sizes of the "editor" area of nodes without a picture of their own, big
// enough for the developer to grab the emitter's or animation's position.
constexpr int kAnimationAreaSide = 20;
constexpr int kParticleAreaSide = 30;

// Render size of a text on an image whose image file is empty.
constexpr int kTextImageFallbackWidth = 10;
constexpr int kTextImageFallbackHeight = 50;

// Beyond this a picture coordinate cannot name a pixel and must not be
// turned into an integer.
constexpr double kLargestPictureCoordinate = 1.0e9;

// What a text node asks of the TrueType renderer; the other renderer
// parameters keep their neutral values (no offset, opaque, no lines or
// synthetic styles).
struct TextRenderRequest {
    TextRenderRequest(const std::string& fontName, const std::wstring& shownText) : font(fontName), text(shownText) {}
    // The font and text are held by reference, so both strings must outlive the request. The
    // callers below render before their strings go out of scope.
    const std::string& font;
    const std::wstring& text;
    int width = 0;
    int height = 0;
    int alignment = 0;
    // Null means the text is rendered without an image beneath it.
    const IND_Image* background = nullptr;
    int overlay = 0;
    // Asks the renderer to keep the composed pixels, which a pickable node needs as its hit-test
    // image.
    bool keepImagePixels = false;
    TextBox box;
};

IND_TextPicture RenderText(IND_TTF_FontManager& fonts, const TextRenderRequest& request)
{
    return fonts.XDrawTextEx(request.font, request.text, request.width, request.height, request.alignment, 0, 0, 255,
                             255, false, false, 0.0f, 255, false, false, request.background, request.overlay,
                             request.keepImagePixels, request.box.left, request.box.top, request.box.width,
                             request.box.height);
}

// The text of an id, or the id itself as written when the tables have none.
std::wstring TextOfId(const TextMap& texts, const std::string& id)
{
    // An empty text counts as missing, so an id whose table entry is empty is shown as the id
    // itself.
    const std::wstring& text = texts.GetText(id).text;
    if (!text.empty())
        return text;
    try {
        return Utf8ToWide(id);
    } catch (const ConversionError& error) {
        DebugLog::Instance()->Warning(std::string("LMapNode: text id ") + error.what() + " " + id);
        return std::wstring();
    }
}

}  // namespace

bool LMapNode::IsPickableName(const std::string& name)
{
    // Names starting with "t_" belong to nodes the player cannot pick: "t_wall" is refused, while
    // "t" and "table" are accepted. Unnamed nodes are refused as well.
    return !name.empty() && name.compare(0, 2, "t_") != 0;
}

LMapNode::LMapNode(const SceneServices& services, Kind kind, const NodePlace& place)
    : services_(services), kind_(kind), layer_(place.layer)
{
    // The sprite is only placed here. Each factory calls Register later, once the sprite has its
    // content.
    sprite_.SetPosition(place.x, place.y, place.z);
}

std::unique_ptr<LMapNode> LMapNode::MakeImage(const SceneServices& services, const NodePlace& place, bool pickable,
                                              const std::string& imageFile)
{
    std::unique_ptr<LMapNode> node(new LMapNode(services, Kind::Image, place));
    node->imageFile_ = imageFile;
    node->pickable_ = pickable;
    // A node that is not pickable gets no hit-test image, and that absence is what makes HitTest
    // answer false for it.
    if (pickable) {
        // The hit-test picture doubles as the surface's, so the file is decoded once.
        node->LoadHitTestImage(imageFile);
        // The dereference holds even if the file could not be read, because LoadHitTestImage
        // creates the image object in either case.
        node->surface_ = services.resources.LoadSurfaceAlpha(imageFile, *node->hitTestImage_);
    } else {
        node->surface_ = services.resources.LoadSurfaceAlpha(imageFile);
    }
    const std::string hoverFile = NeighbourImageFile(imageFile, "_over");
    // The hover picture is optional: without the file the node has none, and a file that fails to
    // load leaves the flag false too.
    if (!hoverFile.empty() && PakFileExists(hoverFile)) {
        node->hoverImage_ = services.resources.LoadSurfaceAlpha(hoverFile);
        node->hasHoverImage_ = node->hoverImage_ != nullptr;
    }
    // Image positions are whole pixels in the map files.
    node->sprite_.SetPosition(float(int(place.x)), float(int(place.y)), place.z);
    // The sprite gets a bare pointer; the node's shared pointer keeps the surface alive for as
    // long as the sprite shows it.
    node->sprite_.SetSurface(node->surface_.get());
    node->sprite_.SetHotSpot(0.5f, 0.5f);
    node->Register();
    // Follows Register because the grid areas are switched off only for a registered sprite. A
    // surface that failed to load gives an area of 0 by 0.
    node->SetEditorArea(node->surface_ ? node->surface_->GetWidth() : 0,
                        node->surface_ ? node->surface_->GetHeight() : 0);
    return node;
}

std::unique_ptr<LMapNode> LMapNode::MakeAnimation(const SceneServices& services, const NodePlace& place,
                                                  const std::string& animationFile)
{
    std::unique_ptr<LMapNode> node(new LMapNode(services, Kind::Animation, place));
    node->animationFile_ = animationFile;
    IND_AnimationManager* animations = services.engine.AnimationManager;
    // A failed load is logged, but the node is still registered and returned, so the map keeps its
    // place and name without a picture.
    if (animations && animations->AddToSurface(&node->animation_, animationFile, IND_ALPHA, IND_32))
        node->sprite_.SetAnimation(&node->animation_);
    else
        DebugLog::Instance()->Warning("LMapNode: Error loading animation: " + animationFile);
    node->Register();
    node->SetEditorArea(kAnimationAreaSide, kAnimationAreaSide);
    return node;
}

std::unique_ptr<LMapNode> LMapNode::MakeParticle(const SceneServices& services, const NodePlace& place,
                                                 const std::string& particleFile,
                                                 std::unique_ptr<IND_Particle> particle)
{
    std::unique_ptr<LMapNode> node(new LMapNode(services, Kind::Particle, place));
    node->particleFile_ = particleFile;
    node->particle_ = std::move(particle);
    // A null emitter is accepted and gives a node without a particle; SetShow tests for the same
    // case.
    if (node->particle_) {
        node->particle_->SetLoop(0, true);
        node->sprite_.SetParticle(node->particle_.get());
    }
    node->sprite_.SetHotSpot(0.5f, 0.5f);
    node->Register();
    node->SetEditorArea(kParticleAreaSide, kParticleAreaSide);
    return node;
}

std::unique_ptr<LMapNode> LMapNode::MakeText(const SceneServices& services, const NodePlace& place,
                                             const PlainTextContent& content)
{
    std::unique_ptr<LMapNode> node(new LMapNode(services, Kind::Text, place));
    node->font_ = content.font;
    node->alignment_ = content.alignment;
    node->text_ = content.text;
    TextRenderRequest request(content.font, content.text);
    request.width = content.width;
    request.height = content.height;
    request.alignment = content.alignment;
    // Only the surface is kept from the result. A plain text node therefore has no hit-test image,
    // and HitTest answers false for it even when it is pickable, until ChangeSurface supplies one.
    IND_TextPicture picture = RenderText(services.fonts, request);
    node->textSurface_ = picture.surface;
    node->sprite_.SetSurface(node->textSurface_);
    node->Register();
    node->SetEditorArea(node->textSurface_ ? node->textSurface_->GetWidth() : 0,
                        node->textSurface_ ? node->textSurface_->GetHeight() : 0);
    return node;
}

std::unique_ptr<LMapNode> LMapNode::MakeTextOnImage(const SceneServices& services, const NodePlace& place,
                                                    const TextOnImageContent& content)
{
    std::unique_ptr<LMapNode> node(new LMapNode(services, Kind::TextOnImage, place));
    node->textBox_ = content.box;
    node->textOverlay_ = content.overlay;
    node->pickable_ = content.pickable;
    // Without a text id nothing is rendered, and the node is returned unregistered, with no
    // surface and no font or image name.
    if (content.textId.empty())
        return node;
    node->alignment_ = content.alignment;
    node->font_ = content.font;
    node->imageFile_ = content.imageFile;
    const std::wstring text = TextOfId(services.texts, content.textId);

    TextRenderRequest request(content.font, text);
    request.width = kTextImageFallbackWidth;
    request.height = kTextImageFallbackHeight;
    if (!content.imageFile.empty()) {
        // Kept for the node's lifetime, because SetText composes each new text on this image
        // again, not on the earlier result.
        node->textBackground_ = std::make_unique<IND_Image>();
        if (services.engine.ImageManager)
            services.engine.ImageManager->Add(node->textBackground_.get(), content.imageFile);
        // The image sets the size of the composed picture; the text box only places the text
        // within it.
        request.width = node->textBackground_->GetWidth();
        request.height = node->textBackground_->GetHeight();
    }
    request.alignment = content.alignment;
    request.background = node->textBackground_.get();
    request.overlay = content.overlay;
    request.keepImagePixels = content.pickable;
    request.box = content.box;
    IND_TextPicture picture = RenderText(services.fonts, request);
    // Both parts are required. The node has not taken over the surface yet, so a surface that came
    // without its image is released here, and the node goes back unregistered and without a
    // picture.
    if (!picture.surface || !picture.image) {
        if (picture.surface)
            services.fonts.DeleteSurface(picture.surface);
        return node;
    }
    node->text_ = text;
    node->textSurface_ = picture.surface;
    // The composed image only keeps its pixels for a pickable node; a
    // non-pickable node has no use for it.
    if (content.pickable)
        node->hitTestImage_ = std::move(picture.image);
    node->sprite_.SetSurface(node->textSurface_);
    node->sprite_.SetHotSpot(0.5f, 0.5f);
    node->Register();
    node->SetEditorArea(node->textSurface_->GetWidth(), node->textSurface_->GetHeight());
    return node;
}

LMapNode::~LMapNode()
{
    // The sprite leaves the entity manager before anything it refers to is released; otherwise the
    // manager would still hold a sprite with a dead surface.
    if (services_.engine.Entity2dManager)
        services_.engine.Entity2dManager->Delete(&sprite_);
    sprite_.SetSurface(nullptr);
    services_.resources.UnloadSurface(surface_);
    FreeTextPicture();
    services_.resources.UnloadSurface(hoverImage_);
    services_.resources.UnloadSurface(inventoryImage_);
    // The image manager has to forget these images before the node's members are destroyed, since
    // it was given their addresses.
    if (IND_ImageManager* images = services_.engine.ImageManager) {
        if (hitTestImage_)
            images->Delete(hitTestImage_.get());
        if (textBackground_)
            images->Delete(textBackground_.get());
    }
    // The animation is a member of the node, so the manager must drop its address before the
    // node's memory goes. One that never loaded has nothing to give back.
    if (services_.engine.AnimationManager && animation_.IsLoaded())
        services_.engine.AnimationManager->Delete(&animation_);
}

void LMapNode::Register()
{
    // Without an entity manager the flag stays false, and SetEditorArea and MoveToLayer then leave
    // the manager alone.
    if (services_.engine.Entity2dManager)
        registered_ = services_.engine.Entity2dManager->Add(layer_, &sprite_);
}

void LMapNode::SetEditorArea(int width, int height)
{
    sprite_.SetCollisionArea("editor", 0, 0, width, height);
    // The area is for the editor only, so its outline is switched off.
    if (registered_ && services_.engine.Entity2dManager)
        services_.engine.Entity2dManager->ShowGridAreas(&sprite_, false);
}

void LMapNode::LoadHitTestImage(const std::string& path)
{
    // The object is reused when there is one and created otherwise, so the pointer is set after
    // this call whether or not the file could be loaded.
    if (!hitTestImage_)
        hitTestImage_ = std::make_unique<IND_Image>();
    if (services_.engine.ImageManager)
        services_.engine.ImageManager->Add(hitTestImage_.get(), path);
}

void LMapNode::FreeTextPicture()
{
    if (!textSurface_)
        return;
    // The sprite is detached first, but only if it shows this very surface; any other picture it
    // shows stays.
    if (sprite_.GetSurface() == textSurface_)
        sprite_.SetSurface(nullptr);
    services_.fonts.DeleteSurface(textSurface_);
    // Cleared so that a second call, such as the destructor's after ChangeSurface, does not
    // release the surface twice.
    textSurface_ = nullptr;
}

IND_Surface* LMapNode::GetSurface() const
{
    return surface_ ? surface_.get() : textSurface_;
}

void LMapNode::LoadInventoryImage(const std::string& miniFile)
{
    // Once a picture is loaded, later calls change nothing. After a failed load the flag is still
    // false, so another call may try again.
    if (hasInventoryImage_ || miniFile.empty() || !PakFileExists(miniFile))
        return;
    inventoryImage_ = services_.resources.LoadSurfaceAlpha(miniFile);
    hasInventoryImage_ = inventoryImage_ != nullptr;
    if (hasInventoryImage_)
        inventoryImageFile_ = miniFile;
}

void LMapNode::SetShow(bool show)
{
    shown_ = show;
    sprite_.SetShow(show);
    // Hiding the sprite is not enough for an emitter; it is started and stopped together with it.
    if (particle_) {
        if (show)
            particle_->Start(0);
        else
            particle_->Stop(0);
    }
}

void LMapNode::SetPosition(float x, float y, int z)
{
    // A z of -1 stands for "keep the present z", so -1 itself cannot be set through this method.
    sprite_.SetPosition(x, y, z == -1 ? sprite_.GetPosZ() : z);
}

void LMapNode::SetAngleRad(float radians)
{
    // Only the rotation about z is replaced; the other two angles are written back unchanged.
    sprite_.SetAngleXYZ(sprite_.GetAngleX(), sprite_.GetAngleY(), float(double(radians) * 180.0 / kScriptPi));
}

void LMapNode::MoveToLayer(int layer)
{
    // Changes the node's own record and the sprite's registration, not the map's lists.
    // LMap::InsertNode calls this before it puts the node into the list of the new layer.
    layer_ = layer;
    if (registered_ && services_.engine.Entity2dManager)
        services_.engine.Entity2dManager->Add(layer_, &sprite_);
}

void LMapNode::SetBlendMode(int blendMode)
{
    blendMode_ = blendMode;
    sprite_.SetOverlay(blendMode);
}

bool LMapNode::HitTest(float x, float y) const
{
    uint8_t r = 0, g = 0, b = 0, a = 0;
    return GetPixel(x, y, r, g, b, a);
}

bool LMapNode::GetPixel(float x, float y, uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) const
{
    const IND_Surface* surface = GetSurface();
    // All three are needed: the image object, its loaded pixels and a surface whose size the
    // coordinates refer to.
    if (!hitTestImage_ || !hitTestImage_->IsLoaded() || !surface)
        return false;
    const double scaleX = sprite_.GetScaleX();
    const double scaleY = sprite_.GetScaleY();
    // The scales are divisors below, and a node scaled to nothing covers no point.
    if (scaleX == 0.0 || scaleY == 0.0)
        return false;
    const double width = surface->GetWidth();
    const double height = surface->GetHeight();
    // Uses the same pi as SetAngleRad, so an angle set there in radians is turned back into nearly
    // the same radians here.
    const double angle = sprite_.GetAngleZ() * kScriptPi / 180.0;
    // Worked example: a 100 by 50 picture with a centred hot spot, scale 2 and no rotation stands
    // at (200, 100). For the point (220, 110) the offsets are 20 and 10, halved to 10 and 5;
    // adding the hot spot at (50, 25) gives picture pixel (60, 30).
    const double dx = x - sprite_.GetPosX();
    const double dy = y - sprite_.GetPosY();
    // Turn the point back by the node's rotation into picture coordinates.
    double u = (dx * std::cos(angle) + dy * std::sin(angle)) / scaleX + sprite_.GetHotSpotX() * width;
    double v = (-dx * std::sin(angle) + dy * std::cos(angle)) / scaleY + sprite_.GetHotSpotY() * height;
    // Mirroring flips the picture within its own width, so in the example above u goes from 60 to
    // 40.
    if (sprite_.GetMirrorX())
        u = width - u;
    if (sprite_.GetMirrorY())
        v = height - v;
    // Written as a negated "less than" so that NaN, which fails every comparison, is refused too.
    if (!(std::fabs(u) < kLargestPictureCoordinate) || !(std::fabs(v) < kLargestPictureCoordinate))
        return false;
    uint8_t red = 0, green = 0, blue = 0, alpha = 0;
    if (!hitTestImage_->GetPixel(int(u), int(v), red, green, blue, alpha))
        return false;
    // The outputs are written only once a pixel has been read, so the earlier exits leave the
    // caller's values alone. A fully transparent pixel still fills them, although the result is
    // false.
    r = red;
    g = green;
    b = blue;
    a = alpha;
    return alpha > 0;
}

void LMapNode::ChangeSurface(const std::string& imageFile)
{
    // Needed even for a node that cannot be picked, because the new surface is built from this
    // image; the last step drops it again in that case.
    LoadHitTestImage(imageFile);
    FreeTextPicture();
    services_.resources.UnloadSurface(surface_);
    surface_ = services_.resources.LoadSurfaceAlpha(imageFile, *hitTestImage_);

    // The placement is read before the surface is replaced and written back afterwards, so the
    // node stays where it was with the new picture. The x and y angles are set to 0.
    const float angle = sprite_.GetAngleZ();
    const float hotSpotX = sprite_.GetHotSpotX();
    const float hotSpotY = sprite_.GetHotSpotY();
    const float x = sprite_.GetPosX();
    const float y = sprite_.GetPosY();
    const int z = sprite_.GetPosZ();
    imageFile_ = imageFile;
    sprite_.SetSurface(surface_.get());
    sprite_.SetPosition(x, y, z);
    sprite_.SetAngleXYZ(0.0f, 0.0f, angle);
    sprite_.SetHotSpot(hotSpotX, hotSpotY);
    // The new picture may have another size, so the editor area has to follow it. It becomes 0 by
    // 0 if the surface could not be loaded.
    SetEditorArea(surface_ ? surface_->GetWidth() : 0, surface_ ? surface_->GetHeight() : 0);
    surfaceChanged_ = true;
    // A node that cannot be picked keeps answering the pixel test with false.
    if (!pickable_)
        hitTestImage_.reset();
}

bool LMapNode::SetText(const std::wstring& text)
{
    // Saved up front and restored at the end, so that a change of text does not move or recolour
    // the node.
    const float x = sprite_.GetPosX();
    const float y = sprite_.GetPosY();
    const int z = sprite_.GetPosZ();
    const uint8_t tintR = sprite_.GetTintR();
    const uint8_t tintG = sprite_.GetTintG();
    const uint8_t tintB = sprite_.GetTintB();
    const float hotSpotX = sprite_.GetHotSpotX();
    const float hotSpotY = sprite_.GetHotSpotY();

    TextRenderRequest request(font_, text);
    request.alignment = alignment_;
    // The presence of the background tells the two text kinds apart here: composed on an image, or
    // plain.
    const bool onImage = textBackground_ != nullptr;
    if (onImage) {
        request.width = textBackground_->GetWidth();
        request.height = textBackground_->GetHeight();
        request.background = textBackground_.get();
        request.overlay = textOverlay_;
        request.keepImagePixels = pickable_;
        request.box = textBox_;
    } else if (const IND_Surface* current = sprite_.GetSurface()) {
        // Plain text is rendered into the size of the picture shown now, so the requested box does
        // not grow with the text. With no picture the size stays 0 by 0.
        request.width = current->GetWidth();
        request.height = current->GetHeight();
    }
    IND_TextPicture picture = RenderText(services_.fonts, request);
    // The new picture is complete before the old one is touched, so on failure the node keeps its
    // old text and picture. A surface without the image it needs is released at once.
    if (!picture.surface || (onImage && !picture.image)) {
        if (picture.surface)
            services_.fonts.DeleteSurface(picture.surface);
        return false;
    }

    FreeTextPicture();
    textSurface_ = picture.surface;
    sprite_.SetSurface(textSurface_);
    if (onImage) {
        // The text picture is now the node's picture.
        services_.resources.UnloadSurface(surface_);
        // The manager drops the old hit-test image before the pointer is reset, which destroys it.
        if (hitTestImage_ && services_.engine.ImageManager)
            services_.engine.ImageManager->Delete(hitTestImage_.get());
        hitTestImage_.reset();
        // Picking must follow the new text, so the composed pixels replace the old ones. For a
        // node that is not pickable the image stays empty and HitTest answers false.
        if (pickable_)
            hitTestImage_ = std::move(picture.image);
    }
    sprite_.SetHotSpot(hotSpotX, hotSpotY);
    sprite_.SetPosition(x, y, z);
    sprite_.SetTint(tintR, tintG, tintB);
    // Stored last, after success is certain, so the recorded text matches the picture shown. This
    // also lets a caller pass a reference to the node's own text.
    text_ = text;
    return true;
}
