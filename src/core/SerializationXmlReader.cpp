/*
 * Reads a Boost.Serialization XML archive strictly: input that departs from the layout it expects
 * ends in ArchiveDamaged, where possible with the file's line. The constructor parses the whole
 * text, checks the frame and enters the root. From there a stack of cursors walks the elements in
 * written order: NextElement hands one out, Enter and Leave bracket its children, and Finish
 * closes the root. Class ids and object ids are collected on the way, so later references resolve
 * against them. The same object table decides ownership: objects made for pointers belong to the
 * reader until a collection takes them.
 */
#include "core/SerializationXmlReader.h"

#include "core/TextUtils.h"
#include "engine/EngineXml.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

// The writer's frame around the top object.
constexpr const char* kRoot = "boost_serialization";
constexpr const char* kSignature = "serialization::archive";
// As the parser stores an unknown tag: the '!' is kept, the angle brackets are not.
constexpr const char* kDoctype = "!DOCTYPE boost_serialization";
// The oldest library version whose collections carry an item version, as
// ours do, and a bound far above any the library has reached (18 today).
constexpr unsigned kOldestLibraryVersion = 4;
constexpr unsigned kNewestLibraryVersion = 255;
// Class versions, class ids and texts beyond these are none the writer
// makes of our few classes and short names and paths; a path can be as long
// as the system allows one.
constexpr unsigned kMaxClassVersion = 255;
constexpr int kMaxClassId = 4095;
// Counted in UTF-8 bytes after the parser has decoded the character references, not in characters
// of the file.
constexpr size_t kMaxTextLength = 4096;

// The line breaks of a run as the parser counts them: "\r\n" and "\n\r" are one.
int LineBreaks(const std::string& run)
{
    // A pair counts once only when its two characters differ: "\r\n\r\n" gives 2, "\n\n" gives 2
    // and "\r\n\n" also gives 2.
    int breaks = 0;
    for (size_t at = 0; at < run.size(); ++at) {
        if (run[at] != '\n' && run[at] != '\r')
            continue;
        ++breaks;
        if (at + 1 < run.size() && (run[at + 1] == '\n' || run[at + 1] == '\r') && run[at + 1] != run[at])
            ++at;
    }
    return breaks;
}

// The parser drops white space at the ends of a text and folds runs of it
// inside: written as character references, the white space of the texts
// (a name with two spaces, say) reaches the reader as written. Only the runs
// between a '>' and the next '<' that hold more than white space change: the
// rest is markup, or the layout between elements. The line breaks so hidden
// from the parser are noted in `hiddenBreakRows`, one entry each, by the
// parser's row they end up on, so that rows map back to the file's lines.
std::string KeepTextWhiteSpace(const std::string& text, std::vector<int>& hiddenBreakRows)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::string kept;
    kept.reserve(text.size());
    // The parser's row at the end of kept[0, counted).
    int row = 1;
    size_t counted = 0;
    size_t at = 0;
    // At the top of each round `at` stands at the start of the text or on the '<' that ended the
    // previous run, so markup is copied through its '>' and the run after it is judged by itself.
    while (at < text.size()) {
        const size_t close = text.find('>', at);
        if (close == std::string::npos)
            break;
        kept.append(text, at, close + 1 - at);
        const size_t open = std::min(text.find('<', close), text.size());
        const std::string run = text.substr(close + 1, open - close - 1);
        // Layout must stay raw: the parser drops a blank run, but written as references it would
        // become a text node, which Enter refuses between elements.
        if (std::all_of(run.begin(), run.end(), blank)) {
            kept += run;
        } else {
            if (const int breaks = LineBreaks(run)) {
                // Counted on from the last run that hid a break: most texts hide none.
                row += LineBreaks(kept.substr(counted));
                // The run itself is appended after this point, but as references without raw line
                // breaks, so the next count over kept adds nothing for it.
                counted = kept.size();
                // `row` only grows, which leaves the list in ascending order as SourceLine's
                // binary search needs. A text starting on row 5 with two breaks adds 5 twice.
                hiddenBreakRows.insert(hiddenBreakRows.end(), size_t(breaks), row);
            }
            for (const char c : run) {
                // A space (0x20) becomes "&#x20;" and a line feed "&#x0A;", so "x  y" is handed to
                // the parser as "x&#x20;&#x20;y".
                if (blank(c))
                    kept += std::string("&#x") + "0123456789ABCDEF"[c >> 4] + "0123456789ABCDEF"[c & 0xF] + ';';
                else
                    kept += c;
            }
        }
        at = open;
    }
    // Adds what follows the last '>' when the loop stopped for want of one; a text without any '>'
    // is copied whole here.
    kept.append(text, std::min(at, text.size()), std::string::npos);
    return kept;
}

// How a message names the file's line; no line (0) is named by nothing.
std::string LinePrefix(int line)
{
    return line > 0 ? "line " + std::to_string(line) + ": " : std::string();
}

// The digits of a number in the writer's form only: no blanks, no '+'.
bool Digits(const std::string& text)
{
    // Nine digits reach at most 999999999, which fits an int, so callers can pass the text to stoi
    // or stoul without an exception. They must test this first.
    return !text.empty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

SerializationXmlReader::SerializationXmlReader(const std::string& text)
{
    // The parser works on a NUL-terminated string and would take a NUL for the end of the file,
    // leaving the rest unread.
    const size_t nul = text.find('\0');
    if (nul != std::string::npos)
        throw ArchiveDamaged(LinePrefix(1 + LineBreaks(text.substr(0, nul))) + "a NUL byte in the file");
    if (!ParseXmlText(document_, KeepTextWhiteSpace(text, hiddenBreakRows_))) {
        // The parser's reason, without its closing full stop.
        std::string why = document_.Error() ? document_.ErrorDesc() : "";
        if (!why.empty() && why.back() == '.')
            why.pop_back();
        throw ArchiveDamaged(LinePrefix(SourceLine(document_.ErrorRow())) + "not well-formed XML" +
                             (why.empty() ? why : " (" + why + ")"));
    }
    const TiXmlNode* node = document_.FirstChild();
    const TiXmlDeclaration* declaration = node ? node->ToDeclaration() : nullptr;
    // A declaration without an encoding fails here as well, and the comparison is exact: "utf-8"
    // in lower case is refused. Once past this test `node` is known not to be null.
    if (!declaration || std::strcmp(declaration->Version(), "1.0") != 0 ||
        std::strcmp(declaration->Encoding(), "UTF-8") != 0)
        throw ArchiveDamaged(LineOf(node) + "no XML declaration of version 1.0 in UTF-8");
    node = node->NextSibling();
    if (!node || !node->ToUnknown() || node->ValueStr() != kDoctype)
        throw ArchiveDamaged(LineOf(node) + "not the serialization library's document type");
    node = node->NextSibling();
    const TiXmlElement* root = node ? node->ToElement() : nullptr;
    // The root must also be the last node of the document. When its name is right, the message
    // points at the node that follows it instead.
    if (!root || root->ValueStr() != kRoot || node->NextSibling())
        throw ArchiveDamaged(LineOf(root && root->ValueStr() == kRoot ? node->NextSibling() : node) +
                             "not one element " + kRoot);
    // Set before the attributes are read, so that Line() and Damaged have an element to name from
    // here on.
    current_ = root;
    Attributes attributes(*this, *root);
    const std::string signature = attributes.Take("signature");
    const std::string version = attributes.Take("version");
    attributes.CheckAllTaken();
    if (signature != kSignature)
        throw ArchiveDamaged("another archive's signature");
    // A version that is not a plain number becomes 0, which lies below the oldest version and so
    // gets the same refusal.
    const unsigned number = Digits(version) ? static_cast<unsigned>(std::stoul(version)) : 0;
    if (number < kOldestLibraryVersion || number > kNewestLibraryVersion)
        throw ArchiveDamaged("an archive version this reader does not know");
    libraryVersion_ = boost::serialization::library_version_type(number);
    Enter(*root);
}

// Cleans up after a read that was broken off. Records without an entry are objects that were read
// in place and are not the reader's to destroy; placed ones are left to their collection.
SerializationXmlReader::~SerializationXmlReader()
{
    if (finished_)
        return;
    for (const ObjectRecord& record : objects_) {
        if (record.entry && !record.placed)
            record.entry->destroy(record.object);
    }
}

// Call it once the top object is read and each entered element below the root has been left: the
// one cursor popped here must be the root's. If it throws, finished_ stays false and the
// destructor still destroys the unplaced objects.
void SerializationXmlReader::Finish()
{
    Leave();
    for (const ObjectRecord& record : objects_) {
        if (record.entry && !record.placed)
            throw ArchiveDamaged("an object that no collection holds");
    }
    finished_ = true;
}

int SerializationXmlReader::Line() const
{
    return current_ ? SourceLine(current_->Row()) : 0;
}

int SerializationXmlReader::SourceLine(int row) const
{
    if (row <= 0)
        return 0;
    // Every break hidden on an earlier row pushes this one a line further down.
    const auto hidden = std::lower_bound(hiddenBreakRows_.begin(), hiddenBreakRows_.end(), row);
    return row + static_cast<int>(hidden - hiddenBreakRows_.begin());
}

std::string SerializationXmlReader::LineOf(const TiXmlNode* node) const
{
    return LinePrefix(node ? SourceLine(node->Row()) : 0);
}

void SerializationXmlReader::Damaged(const std::string& what) const
{
    DamagedAt(current_, what);
}

// Never returns, and callers rely on that: they go on to use iterators and pointers their check
// has just ruled on. The element named after "in" is the innermost entered one, usually the parent
// of the node at fault. No cursor exists while the constructor checks the frame.
void SerializationXmlReader::DamagedAt(const TiXmlNode* node, const std::string& what) const
{
    std::string where;
    if (!cursors_.empty())
        where = " in <" + cursors_.back().element->ValueStr() + ">";
    throw ArchiveDamaged(LineOf(node) + what + where);
}

// Elements are taken strictly in order, never searched for by name. Needs an entered element,
// since it works on the top cursor.
const TiXmlElement& SerializationXmlReader::NextElement(const char* name)
{
    Cursor& cursor = cursors_.back();
    if (!cursor.next)
        Damaged(std::string("no element <") + name + ">");
    if (cursor.next->ValueStr() != name)
        DamagedAt(cursor.next, std::string("another element where <") + name + "> belongs");
    current_ = cursor.next;
    // Moved on before the caller reads the element, so that after an Enter and Leave on it the
    // parent's cursor already stands at the next sibling.
    cursor.next = current_->NextSiblingElement();
    return *current_;
}

// Checks all children up front, so the cursors can step from element to element without passing
// over a text or comment unnoticed. Each Enter needs one Leave.
void SerializationXmlReader::Enter(const TiXmlElement& element)
{
    for (const TiXmlNode* child = element.FirstChild(); child; child = child->NextSibling()) {
        if (!child->ToElement()) {
            // Pushed only so that the message names this element as the place.
            cursors_.push_back({&element, nullptr});
            DamagedAt(child, "text or markup between the elements");
        }
    }
    cursors_.push_back({&element, element.FirstChildElement()});
}

// Children left unread are an error, so a reader that takes fewer elements than the file holds is
// caught here.
void SerializationXmlReader::Leave()
{
    if (cursors_.back().next)
        DamagedAt(cursors_.back().next, "an element beyond the ones written");
    cursors_.pop_back();
}

// Call it with the collection's element entered and nothing read from it yet: the items are
// whatever siblings remain after the two header elements. A count of 3 before two items is
// refused, so a caller may reserve by the result.
size_t SerializationXmlReader::ReadCount()
{
    boost::serialization::collection_size_type count;
    boost::serialization::item_version_type itemVersion;
    *this >> boost::serialization::make_nvp("count", count) >>
        boost::serialization::make_nvp("item_version", itemVersion);
    // Counted before anything is sized by it.
    size_t items = 0;
    // Walks with its own pointer, leaving the cursor on the first item.
    for (const TiXmlElement* item = cursors_.back().next; item; item = item->NextSiblingElement())
        ++items;
    if (count != items)
        Damaged("a count unequal to the items that follow it");
    return count;
}

// An element without children gives an empty string; otherwise its one child must be a text, so a
// comment beside it is refused.
std::string SerializationXmlReader::PlainText(const TiXmlElement& element) const
{
    if (element.FirstAttribute())
        Damaged("attributes on <" + element.ValueStr() + ">");
    const TiXmlNode* child = element.FirstChild();
    if (child && (!child->ToText() || child->NextSibling()))
        Damaged("markup inside <" + element.ValueStr() + ">");
    const std::string text = child ? child->ValueStr() : std::string();
    if (text.size() > kMaxTextLength)
        Damaged("a text too long in <" + element.ValueStr() + ">");
    return text;
}

// Ids run _0, _1, _2 in order of appearance, so with three objects recorded only number 3 passes.
// The object is not recorded here: the caller must add it to objects_ before the next id is read,
// or that one is refused.
int SerializationXmlReader::NewObjectId(const std::string& text)
{
    if (text.size() < 2 || text[0] != '_' || !Digits(text.substr(1)) ||
        std::stoul(text.substr(1)) != objects_.size())
        Damaged("an object id out of order");
    return static_cast<int>(objects_.size());
}

// Records the class in both directions, id to type and type to state. Callers make sure the type
// is not yet known, because emplace would keep the older state. Ids need only be unique, not
// consecutive.
SerializationXmlReader::ClassState SerializationXmlReader::DefineClass(Attributes& attributes, std::type_index type)
{
    const std::string id = attributes.Take("class_id");
    const std::string tracking = attributes.Take("tracking_level");
    const std::string version = attributes.Take("version");
    if (!Digits(id) || std::stoi(id) > kMaxClassId || classIds_.count(std::stoi(id)))
        Damaged("a class id missing, out of range or given twice");
    if (tracking != "0" && tracking != "1")
        Damaged("a tracking level other than 0 or 1");
    if (!Digits(version) || std::stoul(version) > kMaxClassVersion)
        Damaged("a class version out of range");
    const ClassState state{std::stoi(id), tracking == "1", static_cast<unsigned>(std::stoul(version))};
    classIds_.emplace(state.id, type);
    classes_.emplace(type, state);
    return state;
}

// For objects read in place, not through a pointer. The first object of a class carries its
// definition; later ones may not repeat it, as CheckAllTaken then finds class_id left over.
SerializationXmlReader::ClassState SerializationXmlReader::ClassOf(const TiXmlElement& element,
                                                                   std::type_index type, void* object)
{
    Attributes attributes(*this, element);
    const auto known = classes_.find(type);
    const ClassState state = known == classes_.end() ? DefineClass(attributes, type) : known->second;
    if (state.tracked) {
        NewObjectId(attributes.Take("object_id"));
        // Takes up the id so that the numbering stays in step. Without an entry the reader does
        // not own the object, and Referenced refuses pointers to it.
        objects_.push_back({object, nullptr});
    }
    attributes.CheckAllTaken();
    return state;
}

// Settles the class of a new object behind a pointer: by class_name if given, by the pointer's own
// type if only class_id is there, else by reference to a class defined earlier. The object is
// neither created nor recorded here, only its id is checked.
const SerializationXmlReader::ClassEntry& SerializationXmlReader::DefinedClass(Attributes& attributes,
                                                                              std::type_index slot)
{
    std::type_index type = slot;
    if (attributes.Has("class_id")) {
        if (attributes.Has("class_name")) {
            const auto named = named_.find(attributes.Take("class_name"));
            if (named == named_.end())
                Damaged("a class name this reader does not know");
            type = named->second;
        }
        if (classes_.count(type))
            Damaged("a second class id for one class");
        // Untracked, every pointer to the object would make one of its own.
        if (!DefineClass(attributes, type).tracked)
            Damaged("an object held by a pointer but not tracked");
    } else {
        const std::string id = attributes.Take("class_id_reference");
        const auto known = Digits(id) ? classIds_.find(std::stoi(id)) : classIds_.end();
        if (known == classIds_.end())
            Damaged("a class id reference to no class");
        type = known->second;
        if (!classes_.at(type).tracked)
            Damaged("an object held by a pointer but not tracked");
    }
    // Checked before the entry is returned, so no object is made for a pointer that could not hold
    // it.
    const auto found = entries_.find(type);
    if (found == entries_.end() || !found->second.create || !found->second.holds(slot))
        Damaged("an object of a class the pointer cannot hold");
    NewObjectId(attributes.Take("object_id"));
    attributes.CheckAllTaken();
    return found->second;
}

// Resolves a pointer to an object read earlier. `placing` means a collection takes the object:
// that may happen once, while other pointers may refer to it any number of times, before or after.
void* SerializationXmlReader::Referenced(Attributes& attributes, std::type_index slot, bool placing)
{
    const std::string classId = attributes.Take("class_id_reference");
    const std::string objectId = attributes.Take("object_id_reference");
    attributes.CheckAllTaken();
    const auto known = Digits(classId) ? classIds_.find(std::stoi(classId)) : classIds_.end();
    if (known == classIds_.end())
        Damaged("a class id reference to no class");
    // With two objects recorded, "_0" and "_1" are accepted and "_2" is refused, which also keeps
    // the index below in range.
    if (objectId.size() < 2 || objectId[0] != '_' || !Digits(objectId.substr(1)) ||
        std::stoul(objectId.substr(1)) >= objects_.size())
        Damaged("a reference to an object not defined before it");
    ObjectRecord& record = objects_[std::stoul(objectId.substr(1))];
    if (!record.entry || record.entry->type != known->second)
        Damaged("a reference to an object of another class");
    if (placing && record.placed)
        Damaged("an object placed in two collections");
    if (!record.entry->holds(slot))
        Damaged("a reference to an object of a class the pointer cannot hold");
    // Once set it stays set, so a later plain reference does not hand the object back to the
    // reader.
    record.placed = record.placed || placing;
    return record.entry->cast(record.object, slot);
}

void SerializationXmlReader::ReadValue(const std::string& text, bool& value) const
{
    if (text != "0" && text != "1")
        Damaged("a truth value other than 0 or 1");
    value = text == "1";
}

void SerializationXmlReader::ReadValue(const std::string& text, std::wstring& value) const
{
    try {
        value = Utf8ToWide(text);
    } catch (const ConversionError&) {
        Damaged("a text that is not UTF-8");
    }
}

// from_chars ignores the locale and skips no blanks. Requiring it to stop at the end refuses
// "1.5x", and a value beyond the type's range, such as "1e39", comes back as an error.
void SerializationXmlReader::ReadValue(const std::string& text, float& value) const
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        Damaged("not a number");
}

// Parsed as double directly, so no precision is lost through float: "1e39" is accepted here,
// "1e400" is not.
void SerializationXmlReader::ReadValue(const std::string& text, double& value) const
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        Damaged("not a number");
}

void SerializationXmlReader::ReadValue(const std::string& text,
                                       boost::serialization::collection_size_type& value) const
{
    std::size_t count = 0;
    ReadValue(text, count);
    value = boost::serialization::collection_size_type(count);
}

void SerializationXmlReader::ReadValue(const std::string& text, boost::serialization::item_version_type& value) const
{
    unsigned version = 0;
    ReadValue(text, version);
    if (version > kMaxClassVersion)
        Damaged("an item version out of range");
    value = boost::serialization::item_version_type(version);
}

// Takes "-12" but not "+12", " 12" or "1.0". A number too large for long long is refused, not
// wrapped; fitting the result into a narrower type is up to the caller.
long long SerializationXmlReader::WholeNumber(const std::string& text) const
{
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        Damaged("not a whole number");
    return value;
}

// Keeps references only, so it must not outlive the reader or the element.
SerializationXmlReader::Attributes::Attributes(const SerializationXmlReader& reader, const TiXmlElement& element)
    : reader_(reader), element_(element)
{
}

// Does not count as taking the attribute: one that is only asked for still fails CheckAllTaken.
bool SerializationXmlReader::Attributes::Has(const char* name) const { return element_.Attribute(name) != nullptr; }

std::string SerializationXmlReader::Attributes::Take(const char* name)
{
    const char* value = element_.Attribute(name);
    if (!value)
        reader_.DamagedAt(&element_, "no attribute " + std::string(name) + " on <" + element_.ValueStr() + ">");
    taken_.push_back(name);
    return value;
}

// Call it after the last Take: whatever has not been taken by then counts as foreign to the
// format.
void SerializationXmlReader::Attributes::CheckAllTaken() const
{
    for (const TiXmlAttribute* attribute = element_.FirstAttribute(); attribute; attribute = attribute->Next()) {
        if (std::find(taken_.begin(), taken_.end(), attribute->NameTStr()) == taken_.end())
            reader_.DamagedAt(&element_, "an attribute " + attribute->NameTStr() + " the writer does not give <" +
                                             element_.ValueStr() + ">");
    }
}
