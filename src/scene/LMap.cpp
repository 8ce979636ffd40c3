/*
 * Builds the layered node lists of a scene from a map file and keeps them in drawing order. Load
 * parses the file, empties the map and gives each element to ReadNode, which makes the node and
 * passes it to InsertNode; particle elements go through MakeParticleNode. LoadRoom restarts the
 * particle system before this and adds shared particles, particle textures and physics after it.
 * The lists own the nodes, so pointers handed out last until RemoveNode, Clear or a later Load
 * destroys the node. Physics releases nodes before Clear and RemoveNode destroy them.
 */
#include "scene/LMap.h"

#include "core/CIndieLib.h"
#include "core/DebugLog.h"
#include "core/TextMap.h"
#include "core/TextUtils.h"
#include "core/XmlDocument.h"
#include "engine/EngineXml.h"
#include "engine/IND_Particle.h"
#include "scene/MapFileChooser.h"
#include "scene/MapFileNames.h"
#include "scene/ScenePhysics.h"
#include "os/PathResolver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <strings.h>

namespace {

const char* const kCantOpen = "Game: Load map error: Can't open file";
const char* const kNoMap = "Game: Load map error: Can't find \"map\" section!";
const char* const kNoNodes = "Game: Load map error: Can't find \"nodes\" section!";
const char* const kInvalidAttributes = "Game: Load map error: Invalid attributes!";
const char* const kNoParticleFile = "Game: Load map error: Error loading particles...";
const char* const kParticleFileFailed = "Game: Load map error: Error loading particles: ";

// The warning for a node element that ends the load: the element by its kind
// and item_id (a maker searches the file for it) and what is wrong with it.
std::string NodeFault(const char* fault, const TiXmlElement& element, const std::string& problem)
{
    const char* name = element.Attribute("item_id");
    const std::string node = "<" + element.ValueStr() + (name ? " item_id=\"" + std::string(name) + "\"" : "") + ">";
    return std::string(fault) + " " + node + ": " + problem + "; it and the nodes after it are not loaded";
}

// False, with the fault naming the first one missing, when the element lacks
// any of the names.
bool HasAttributes(const TiXmlElement& element, std::initializer_list<const char*> names, std::string& fault)
{
    for (const char* name : names) {
        if (!element.Attribute(name)) {
            fault = NodeFault(kInvalidAttributes, element, std::string("no ") + name);
            return false;
        }
    }
    return true;
}

int IntOf(const TiXmlElement& element, const char* name, int fallback)
{
    return XmlIntAttribute(&element, name, fallback);
}

// A real as the C library's atof reads it; values no float can hold read as 0.
float RealOf(const TiXmlElement& element, const char* name, float fallback)
{
    const char* text = element.Attribute(name);
    if (!text)
        return fallback;
    // The fallback is for a missing attribute; text that holds no number reads as 0, and "1.5abc"
    // reads as 1.5.
    const double value = std::strtod(text, nullptr);
    // The limit lies below the largest float, about 3.4e38, so the narrowing stays defined.
    // Infinity and NaN fail the first test and also give 0.
    return std::isfinite(value) && std::fabs(value) < 1.0e30 ? float(value) : 0.0f;
}

bool IsValidLayer(int layer)
{
    return layer >= 0 && layer < LMap::kLayerCount;
}

// Node positions are kept within a million pixels of the origin, far beyond
// any screen, so windows and games can add sizes and offsets to them in int
// arithmetic; a position near the int range's ends ("4294967295") would
// overflow there.
constexpr int kFarthestPosition = 1000000;

int PositionOf(const TiXmlElement& element, const char* name)
{
    return std::clamp(IntOf(element, name, 0), -kFarthestPosition, kFarthestPosition);
}

// The place every node element names; false, with the fault, when its layer
// is out of range.
bool ReadPlace(const TiXmlElement& element, NodePlace& place, std::string& fault)
{
    // The clamped values are below 2^24, so a float holds each of them exactly.
    place.x = float(PositionOf(element, "x"));
    place.y = float(PositionOf(element, "y"));
    place.z = IntOf(element, "z", 0);
    place.layer = IntOf(element, "layer", 0);
    if (IsValidLayer(place.layer))
        return true;
    fault = NodeFault(kInvalidAttributes, element,
                      "layer " + std::to_string(place.layer) + " is not 0 to " + std::to_string(LMap::kLayerCount - 1));
    return false;
}

struct AlignmentWord {
    const char* word;
    int flag;
};

// The flag of the word, its case ignored; 0 for a word the table lacks.
int AlignmentFlag(const std::string& word, std::initializer_list<AlignmentWord> table)
{
    for (const AlignmentWord& entry : table)
        if (strcasecmp(word.c_str(), entry.word) == 0)
            return entry.flag;
    // The result is added to an alignment sum, so an unknown word contributes nothing to it.
    return 0;
}

int HorizontalFlag(const std::string& align)
{
    return AlignmentFlag(align, {{"left", kTextAlignLeft}, {"center", kTextAlignCenter}, {"right", kTextAlignRight}});
}

int VerticalFlag(const std::string& valign)
{
    // "center" means a different flag here than in the horizontal table, which is why the two
    // directions are looked up separately.
    return AlignmentFlag(valign, {{"top", kTextAlignTop}, {"center", kTextAlignMiddle}, {"bottom", kTextAlignBottom}});
}

// The sprite properties image and text nodes share.
void ApplyLook(const TiXmlElement& element, IND_Entity2d& sprite)
{
    // Each missing attribute gets its own default: the hot spot at the picture's centre, no
    // rotation, natural size, full opacity and a white tint. The one scale value serves both axes.
    sprite.SetHotSpot(RealOf(element, "HotSpotX", 0.5f), RealOf(element, "HotSpotY", 0.5f));
    sprite.SetAngleXYZ(0.0f, 0.0f, RealOf(element, "angle", 0.0f));
    const float scale = RealOf(element, "scale", 1.0f);
    sprite.SetScale(scale, scale);
    sprite.SetTransparency(IntOf(element, "trans", 255));
    sprite.SetMirrorX(IntOf(element, "mirror_x", 0) != 0);
    sprite.SetMirrorY(IntOf(element, "mirror_y", 0) != 0);
    sprite.SetTint(IntOf(element, "tint_r", 255), IntOf(element, "tint_g", 255), IntOf(element, "tint_b", 255));
}

}  // namespace

LMap::LMap(const SceneServices& services, ScenePhysics* physics) : services_(services), physics_(physics) {}

LMap::~LMap()
{
    Clear();
}

const LMap::NodeList& LMap::GetLayer(int layer) const
{
    // Static, so the returned reference stays valid after the call.
    static const NodeList none;
    return IsValidLayer(layer) ? layers_[size_t(layer)] : none;
}

void LMap::Clear()
{
    // Physics must let go while the nodes still exist, since its bindings refer to them.
    if (physics_)
        physics_->UnbindMap(*this);
    // The nodes are destroyed while the lists keep their length, which leaves null entries for a
    // moment. The second loop removes them before the function returns; FindNode and RenumberFrom
    // dereference entries without a null test, so none may stay.
    for (NodeList& list : layers_)
        for (std::unique_ptr<LMapNode>& node : list)
            node.reset();
    for (NodeList& list : layers_)
        list.clear();
}

LMapNode* LMap::FindNode(const std::string& name) const
{
    for (const NodeList& list : layers_)
        for (const std::unique_ptr<LMapNode>& node : list)
            if (node->GetName() == name)
                return node.get();
    return nullptr;
}

void LMap::RenumberFrom(NodeList& list, size_t position)
{
    // Only z changes; x and y are written back as they were. A position equal to the list's size,
    // as after removing the last node, does nothing.
    for (size_t index = position; index < list.size(); ++index) {
        IND_Entity2d& sprite = list[index]->Sprite();
        sprite.SetPosition(sprite.GetPosX(), sprite.GetPosY(), int(index));
    }
}

LMapNode* LMap::InsertNode(int layer, int index, std::unique_ptr<LMapNode> node)
{
    if (!node || !IsValidLayer(layer))
        return nullptr;
    // The sprite has to be registered on the same layer as the list that will own it, or it would
    // be drawn on one layer and found on another.
    if (node->GetLayer() != layer)
        node->MoveToLayer(layer);
    NodeList& list = layers_[size_t(layer)];
    // With three nodes in the list, index 7 becomes 3 and appends, while index -2 becomes 0 and
    // puts the node first.
    const size_t position = index < 0 ? 0 : std::min(size_t(index), list.size());
    // Taken before the move below, which leaves the parameter null.
    LMapNode* inserted = node.get();
    list.insert(list.begin() + std::ptrdiff_t(position), std::move(node));
    // Inserting at 1 in a list of three gives the new node z 1 and moves the next two from 1 and 2
    // to 2 and 3. Nodes before the position are left alone.
    RenumberFrom(list, position);
    return inserted;
}

void LMap::RemoveNode(LMapNode* node)
{
    for (NodeList& list : layers_) {
        for (size_t index = 0; index < list.size(); ++index) {
            // The comparison is by address, and the pointer is not dereferenced until a list is
            // known to hold it. A null pointer matches nothing, because InsertNode refuses null
            // nodes.
            if (list[index].get() != node)
                continue;
            // Has to come before the erase, which destroys the node.
            if (physics_)
                physics_->UnbindNode(*node);
            list.erase(list.begin() + std::ptrdiff_t(index));
            // Scripts may have changed the removed node's z, so the list
            // index, not the z, says where renumbering starts.
            RenumberFrom(list, index);
            return;
        }
    }
}

void LMap::SortLayerByZ(int layer)
{
    if (!IsValidLayer(layer))
        return;
    NodeList& list = layers_[size_t(layer)];
    // Only the owning pointers move, so node addresses held elsewhere stay valid. With z values 0,
    // 9 and 2 the order becomes 0, 2, 9, gaps included. The next insertion or removal overwrites z
    // from its position on, so a raised z lasts only until then.
    std::stable_sort(list.begin(), list.end(), [](const std::unique_ptr<LMapNode>& a, const std::unique_ptr<LMapNode>& b) {
        return a->Sprite().GetPosZ() < b->Sprite().GetPosZ();
    });
}

LMapNode* LMap::CloneNode(const LMapNode& source)
{
    const IND_Entity2d& from = source.Sprite();
    NodePlace place;
    // The copy starts at whole pixels, as MakeImage places image nodes: 12.7 becomes 12.
    place.x = float(int(from.GetPosX()));
    place.y = float(int(from.GetPosY()));
    place.z = from.GetPosZ();
    place.layer = source.GetLayer();
    // The picture is requested again by its file name, not taken from the source node. The
    // statements after it carry over the look of the sprite; the shown state and the inventory
    // picture are not copied.
    std::unique_ptr<LMapNode> copy =
        LMapNode::MakeImage(services_, place, source.IsPickable(), source.GetSurfaceFile());
    IND_Entity2d& to = copy->Sprite();
    to.SetAngleXYZ(from.GetAngleX(), from.GetAngleY(), from.GetAngleZ());
    to.SetScale(from.GetScaleX(), from.GetScaleY());
    to.SetTransparency(from.GetTransparency());
    to.SetMirrorX(from.GetMirrorX());
    to.SetMirrorY(from.GetMirrorY());
    to.SetTint(from.GetTintR(), from.GetTintG(), from.GetTintB());
    to.ToggleWrap(from.IfWrap());
    to.SetRegion(0, 0, from.GetRegionWidth(), from.GetRegionHeight());
    to.SetOverlay(from.GetOverlay());
    // The z serves as a list index. When it matches the source's index, the copy takes that place
    // and the source moves up by one, so the source is drawn over its copy.
    return InsertNode(place.layer, place.z, std::move(copy));
}

LMapNode* LMap::CloneParticleNode(const LMapNode* source, const std::string& name)
{
    // Both a null source and a node of another kind end here, so the dereferences below hold.
    if (!source || !source->GetParticle())
        return nullptr;
    const IND_Entity2d& from = source->Sprite();
    NodePlace place;
    place.x = from.GetPosX();
    place.y = from.GetPosY();
    // One past the source, so the copy is drawn directly over it when the source's z equals its
    // index: a source at 4 puts the copy at 5.
    place.z = from.GetPosZ() + 1;
    place.layer = source->GetLayer();
    // The emitter is copied from the live object and its file is not read again; the file name is
    // passed on so that the copy can itself be cloned.
    std::unique_ptr<LMapNode> copy = LMapNode::MakeParticle(
        services_, place, source->GetParticleFile(), std::make_unique<IND_Particle>(*source->GetParticle()));
    copy->SetName(name);
    return InsertNode(place.layer, place.z, std::move(copy));
}

std::string LMap::ChooseMapFile(const std::string& title, bool open)
{
    return ChooseFileWithInstalledChooser(title, open);
}

bool LMap::Load(const std::string& path)
{
    DebugLog* log = DebugLog::Instance();
    log->Printf("Game: Loading map file: %s", path.c_str());
    TiXmlDocument document;
    if (!LoadXmlDocument(document, path)) {
        log->Warning(std::string(kCantOpen) + ": " + XmlLoadProblem(path, "map"));
        return false;
    }
    // Reached only after the document has parsed, so an unreadable file costs no nodes. A readable
    // file without a map or nodes section has emptied the map by the time false is returned.
    Clear();
    const TiXmlElement* map = document.FirstChildElement("map");
    if (!map) {
        log->Warning(kNoMap);
        return false;
    }
    // Stored before the nodes are read and kept even when one of them fails. LoadRoom uses it
    // right after Load to decide about the shared particles.
    gameMode_ = XmlIntAttribute(map, "game_mode", 0);
    const TiXmlElement* nodes = map->FirstChildElement("nodes");
    if (!nodes) {
        log->Warning(kNoNodes);
        return false;
    }
    // Starts afresh for each file; MakeParticleNode sets it again at the first particle node it
    // makes.
    hasParticles_ = false;
    for (const TiXmlElement* element = nodes->FirstChildElement(); element; element = element->NextSiblingElement()) {
        std::string fault;
        if (!ReadNode(*element, fault)) {
            log->Warning(fault);
            return false;
        }
    }
    return true;
}

bool LMap::ReadNode(const TiXmlElement& element, std::string& fault)
{
    // Checked before the kind is looked at, so an element of an unknown kind ends the load when it
    // lacks one of these names or has a bad layer, and is skipped only when they are in order.
    if (!HasAttributes(element, {"item_id", "x", "y", "z", "layer"}, fault))
        return false;
    const std::string kind = element.ValueStr();
    // Leaves early because MakeParticleNode reads the name and place itself, as it must for the
    // shared particle file too.
    if (kind == "partnode")
        return MakeParticleNode(element, true, fault);

    const std::string name = XmlTextAttribute(&element, "item_id");
    NodePlace place;
    if (!ReadPlace(element, place, fault))
        return false;
    const bool pickable = LMapNode::IsPickableName(name);

    std::unique_ptr<LMapNode> node;
    if (kind == "node") {
        if (!HasAttributes(element, {"file_surface"}, fault))
            return false;
        const std::string file = XmlTextAttribute(&element, "file_surface");
        node = LMapNode::MakeImage(services_, place, pickable, file);
        IND_Entity2d& sprite = node->Sprite();
        // Replaces the centred hot spot MakeImage has just set with the one from the file, if the
        // element names one.
        ApplyLook(element, sprite);
        sprite.ToggleWrap(IntOf(element, "if_wrap", 0) != 0);
        sprite.SetRegion(0, 0, IntOf(element, "region_width", 0), IntOf(element, "region_height", 0));
        const int blendMode = IntOf(element, "blend_mode", 0);
        if (blendMode != 0)
            node->SetBlendMode(blendMode);
        // The picture shown in the inventory lies beside the node's own picture, and a node
        // without such a file simply gets none.
        node->LoadInventoryImage(NeighbourImageFile(file, "_mini"));
    } else if (kind == "animnode") {
        if (!HasAttributes(element, {"file_surface", "sequense"}, fault))
            return false;
        // Animation nodes take no look attributes and no pickable flag; only the sequence, the
        // name and the shown state are read for them.
        node = LMapNode::MakeAnimation(services_, place, XmlTextAttribute(&element, "file_surface"));
        const int sequence = IntOf(element, "sequense", 0);
        if (sequence <= node->GetAnimation()->GetNumSequences())
            node->Sprite().SetSequence(sequence);
    } else if (kind == "textnode") {
        if (!HasAttributes(element, {"width", "height", "font", "text"}, fault))
            return false;
        // A base value plus one flag for each direction. Without attributes the text is
        // left-aligned and vertically centred.
        const int alignment = kTextAlignBase + HorizontalFlag(XmlTextAttribute(&element, "align", "left")) +
                              VerticalFlag(XmlTextAttribute(&element, "valign", "center"));
        const std::string font = XmlTextAttribute(&element, "font");
        const std::string textId = XmlTextAttribute(&element, "text");
        // The presence of the attribute decides, not its value: an empty file name still makes a
        // text-on-image node, which then renders at a fixed fallback size.
        if (element.Attribute("file_surface")) {
            TextOnImageContent content;
            content.font = font;
            content.textId = textId;
            content.alignment = alignment;
            content.imageFile = XmlTextAttribute(&element, "file_surface");
            content.pickable = pickable;
            // Here the blend mode goes into the composition of text and image, whereas for a plain
            // image node it is set on the sprite.
            content.overlay = IntOf(element, "blend_mode", 0);
            content.box.left = float(IntOf(element, "leftT", 0));
            content.box.top = float(IntOf(element, "topT", 0));
            content.box.width = float(IntOf(element, "widthT", 0));
            content.box.height = float(IntOf(element, "heightT", 0));
            node = LMapNode::MakeTextOnImage(services_, place, content);
        } else {
            PlainTextContent content;
            content.font = font;
            content.text = services_.texts.GetText(textId).text;
            // An id the tables do not know is shown as literal text, so a map may hold the words
            // themselves. If the id is not valid UTF-8, the text stays empty, a warning is logged
            // and the node is still made.
            if (content.text.empty()) {
                try {
                    content.text = Utf8ToWide(textId);
                } catch (const ConversionError& error) {
                    DebugLog::Instance()->Warning(std::string("Game: Load map: text ") + error.what());
                }
            }
            content.width = IntOf(element, "width", 0);
            content.height = IntOf(element, "height", 0);
            content.alignment = alignment;
            node = LMapNode::MakeText(services_, place, content);
            // PlainTextContent carries no pickable flag, so it is set on the finished node.
            node->SetPickable(pickable);
        }
        ApplyLook(element, node->Sprite());
    } else {
        // An element of an unknown kind makes no node and is skipped.
        return true;
    }
    node->SetName(name);
    node->SetShow(IntOf(element, "show", 1) != 0);
    // The file's z is used as a list index, not kept as a value: z 40 in a list of three nodes is
    // clamped to index 3, and the sprite ends with z 3. The order of elements in the file
    // therefore affects the drawing order.
    InsertNode(place.layer, place.z, std::move(node));
    return true;
}

bool LMap::MakeParticleNode(const TiXmlElement& element, bool readShow, std::string& fault)
{
    // Repeats the check of ReadNode because ReadRoomParticles calls this method directly.
    if (!HasAttributes(element, {"item_id", "x", "y", "z", "layer"}, fault))
        return false;
    if (!element.Attribute("file")) {
        fault = NodeFault(kNoParticleFile, element, "no file");
        return false;
    }
    NodePlace place;
    if (!ReadPlace(element, place, fault))
        return false;
    const std::string file = XmlTextAttribute(&element, "file");
    auto particle = std::make_unique<IND_Particle>();
    // The emitter is loaded before any node exists, so a failure leaves the lists and the particle
    // flag unchanged.
    if (!particle->Load(file)) {
        fault = kParticleFileFailed + file;
        return false;
    }
    // Tells LoadRoom that particle textures are needed.
    hasParticles_ = true;
    std::unique_ptr<LMapNode> node = LMapNode::MakeParticle(services_, place, file, std::move(particle));
    node->SetName(XmlTextAttribute(&element, "item_id"));
    // The shared particle nodes are shown whatever their element says; only those of the map file
    // itself obey the attribute.
    node->SetShow(readShow ? IntOf(element, "show", 1) != 0 : true);
    InsertNode(place.layer, place.z, std::move(node));
    return true;
}

bool LMap::ReadRoomParticles()
{
    TiXmlDocument document;
    // The shared file is optional: when it cannot be read or has no map section, the room still
    // loads.
    if (!LoadXmlDocument(document, kRoomParticlesFile))
        return true;
    const TiXmlElement* map = document.FirstChildElement("map");
    if (!map)
        return true;
    for (const TiXmlElement* group = map->FirstChildElement(); group; group = group->NextSiblingElement()) {
        const std::string name = group->ValueStr();
        // The second group is added only in rooms with a positive game mode; groups of other names
        // are ignored.
        if (name != "nodes" && !(name == "nodes_HO" && gameMode_ > 0))
            continue;
        for (const TiXmlElement* element = group->FirstChildElement("partnode"); element;
             element = element->NextSiblingElement("partnode")) {
            std::string fault;
            // One bad shared node makes the whole room load fail, but the nodes made before it
            // stay in the map.
            if (!MakeParticleNode(*element, false, fault))
                return false;
        }
    }
    return true;
}

bool LMap::LoadRoom(const std::string& path)
{
    std::string file = path;
    if (file.empty())
        file = ChooseMapFile("Choose a LMap file", true);
    // Still empty means that no file was chosen; the current room and the particle system are left
    // untouched.
    if (file.empty())
        return false;

    // Every room starts with an empty particle system; particle objects the
    // maps of windows and games still hold keep working.
    IND_Particle::EndClass();
    IND_Particle::InitClass(services_.engine.Window, services_.engine.Render, services_.engine.IsFullScreen());

    // Load must run first because it sets the game mode tested next. Mode -1 keeps the shared
    // particles out of the room.
    if (!Load(file) || (gameMode_ != -1 && !ReadRoomParticles())) {
        // No physics is loaded for a room that failed, so none may stay
        // bound to its nodes.
        if (physics_)
            physics_->UnbindMap(*this);
        return false;
    }
    // Done once, after both the room's and the shared emitters have been read, and skipped when
    // neither gave any.
    if (hasParticles_)
        IND_Particle::LoadTextures();

    const std::string physicsFile = PhysicsFileName(file);
    if (physics_) {
        // Comes last so that all nodes of the room, shared particles included, exist when physics
        // is loaded for the map.
        physics_->LoadRoomPhysics(*this, physicsFile);
    } else {
        std::error_code error;
        // The overload with an error code does not throw, so a path that cannot be examined counts
        // as having no physics file.
        if (std::filesystem::is_regular_file(os::ResolvePath(physicsFile), error))
            DebugLog::Instance()->Printf("Game: no physics layer, physics file skipped: %s", physicsFile.c_str());
    }
    return true;
}
