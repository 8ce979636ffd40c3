#pragma once
#include <boost/mpl/bool.hpp>
#include <boost/serialization/access.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/library_version_type.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/serialization.hpp>

#include <limits>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <tinyxml.h>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

// A file in the serialization library's XML form that differs from what the
// library's writer makes of our classes.
class ArchiveDamaged : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the serialization library's XML archives ("users.xml", a room's
// "_phys.xml") through our classes' own serialize functions, without the
// library's reader. That reader trusts its input: class ids, object ids,
// references and counts steer its memory, and it throws from its
// destructor. This one takes the document only in the exact form the
// library's writer gives our classes, and throws ArchiveDamaged at the first
// difference:
// - the XML declaration, the library's doctype and root, nothing after it;
// - each member's element by name and in order, and nothing else inside;
// - on the first element of each class its class id (new), tracking level
//   and version, and none on the later ones; an object id ("_n", the next
//   number) on each object of a tracked class;
// - a pointer is null, a new object, or a reference to an object defined
//   before it, of a class the pointer can hold; each object is placed once
//   in a collection (or is the top object), its owner;
// - a count equal to the items that follow it;
// - numbers in the C locale's form whatever the process locale, bounded
//   texts, UTF-8 wide texts, no NUL byte.
// Its messages begin with the file's line where the difference lies ("line
// 12: "), where there is one.
// Every object it makes is held, from the moment it exists, by the pointer
// or collection it was read into. A reader that fails leaves each object
// already placed to its one owner and deletes the others itself. White
// space inside texts is kept as written.
class SerializationXmlReader {
public:
    using is_loading = boost::mpl::bool_<true>;
    using is_saving = boost::mpl::bool_<false>;

    // Checks the frame of the document; throws ArchiveDamaged.
    explicit SerializationXmlReader(const std::string& text);
    ~SerializationXmlReader();
    SerializationXmlReader(const SerializationXmlReader&) = delete;
    SerializationXmlReader& operator=(const SerializationXmlReader&) = delete;

    // A class that a pointer to itself or to one of `Bases` may hold, under
    // the name the library's writer gives it.
    template <class T, class... Bases>
    void RegisterClass(const std::string& name)
    {
        ClassEntry entry = EntryOf<T, Bases...>();
        entry.name = name;
        named_.insert_or_assign(name, std::type_index(typeid(T)));
        entries_.insert_or_assign(std::type_index(typeid(T)), std::move(entry));
    }

    template <class T>
    SerializationXmlReader& operator>>(const boost::serialization::nvp<T>& item)
    {
        // The top object, when held by a pointer, is placed where it stands.
        if (cursors_.size() == 1)
            placing_ = std::is_pointer_v<T>;
        ReadElement(NextElement(item.name()), item.value());
        return *this;
    }
    template <class T>
    SerializationXmlReader& operator&(const boost::serialization::nvp<T>& item)
    {
        return *this >> item;
    }

    // After the top object: nothing may follow it, and every object must
    // have been placed.
    void Finish();

    // An object shared with the serialize functions under `key`, made on first use.
    template <class T>
    T& get_helper(void* key)
    {
        std::shared_ptr<void>& helper = helpers_[key];
        if (!helper)
            helper = std::make_shared<T>();
        return *static_cast<T*>(helper.get());
    }

    boost::serialization::library_version_type get_library_version() const { return libraryVersion_; }

    // The file's line of the element read last, for the serialize functions'
    // own warnings.
    int Line() const;

    // Behind ArchiveDamaged's message: the line of the element read last,
    // what differs, and in which element.
    [[noreturn]] void Damaged(const std::string& what) const;

private:
    struct ClassEntry {
        std::string name;
        std::type_index type = std::type_index(typeid(void));
        void* (*create)() = nullptr;
        void (*destroy)(void*) = nullptr;
        void (*read)(SerializationXmlReader&, void*, unsigned) = nullptr;
        // Whether a pointer to `target` can hold an object of the class: it is
        // `target` or derives from it.
        bool (*holds)(std::type_index target) = nullptr;
        // The object (given as its own class) as a pointer to `target`.
        void* (*cast)(void*, std::type_index target) = nullptr;
    };
    struct ClassState {
        int id = 0;
        bool tracked = false;
        unsigned version = 0;
    };
    struct ObjectRecord {
        void* object = nullptr;
        // Null for an object inside another (a base part, a member): such
        // an object can be named by no reference.
        const ClassEntry* entry = nullptr;
        bool placed = false;
    };
    struct Cursor {
        const TiXmlElement* element = nullptr;
        const TiXmlElement* next = nullptr;
    };
    // The attributes of one element, each taken at most once; the element
    // may hold no others.
    class Attributes {
    public:
        Attributes(const SerializationXmlReader& reader, const TiXmlElement& element);
        bool Has(const char* name) const;
        std::string Take(const char* name);
        void CheckAllTaken() const;

    private:
        const SerializationXmlReader& reader_;
        const TiXmlElement& element_;
        std::vector<std::string> taken_;
    };

    template <class T, class... Bases>
    static ClassEntry EntryOf()
    {
        ClassEntry entry;
        entry.type = std::type_index(typeid(T));
        if constexpr (!std::is_abstract_v<T>) {
            entry.create = [] { return static_cast<void*>(Create<T>()); };
            entry.destroy = [](void* object) { boost::serialization::access::destroy(static_cast<T*>(object)); };
        }
        entry.read = [](SerializationXmlReader& reader, void* object, unsigned version) {
            reader.ReadContents(*static_cast<T*>(object), version);
        };
        entry.holds = [](std::type_index target) {
            return target == std::type_index(typeid(T)) || ((target == std::type_index(typeid(Bases))) || ...);
        };
        // Without bases the fold below is empty and leaves both unused.
        entry.cast = [](void* object, [[maybe_unused]] std::type_index target) -> void* {
            [[maybe_unused]] T* typed = static_cast<T*>(object);
            void* result = object;
            ((result = target == std::type_index(typeid(Bases)) ? static_cast<Bases*>(typed) : result), ...);
            return result;
        };
        return entry;
    }

    template <class T>
    static T* Create()
    {
        // The serialize functions' classes may keep their default constructor
        // for the library alone.
        void* memory = ::operator new(sizeof(T));
        try {
            boost::serialization::access::construct(static_cast<T*>(memory));
        } catch (...) {
            ::operator delete(memory);
            throw;
        }
        return static_cast<T*>(memory);
    }

    const TiXmlElement& NextElement(const char* name);
    // Damaged, at the line of `node` rather than of the element read last.
    [[noreturn]] void DamagedAt(const TiXmlNode* node, const std::string& what) const;
    // The file's line of a row of the parsed text; 0 for none.
    int SourceLine(int row) const;
    // "line 12: " for a node of the parsed text; empty without a line.
    std::string LineOf(const TiXmlNode* node) const;

    template <class T>
    void ReadElement(const TiXmlElement& element, T& value)
    {
        if constexpr (std::is_pointer_v<T>) {
            ReadPointer(element, value);
        } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string> ||
                             std::is_same_v<T, std::wstring> ||
                             std::is_same_v<T, boost::serialization::collection_size_type> ||
                             std::is_same_v<T, boost::serialization::item_version_type>) {
            ReadValue(PlainText(element), value);
        } else {
            // A wrapper around a pointer (a collection's item) passes the
            // placing on to the pointer inside.
            const bool placing = std::exchange(placing_, false);
            const ClassState state = ClassOf(element, std::type_index(typeid(T)), &value);
            Inside(element, [&] {
                placing_ = placing;
                ReadContents(value, state.version);
            });
            placing_ = false;
        }
    }

    template <class T>
    void ReadContents(T& value, unsigned version)
    {
        boost::serialization::serialize_adl(*this, value, version);
    }
    template <class T, class A>
    void ReadContents(std::vector<T, A>& items, unsigned)
    {
        const size_t count = ReadCount();
        items.clear();
        items.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            items.emplace_back();
            placing_ = true;
            *this >> boost::serialization::make_nvp("item", items.back());
            placing_ = false;
        }
    }
    template <class K, class V, class C, class A>
    void ReadContents(std::map<K, V, C, A>& items, unsigned)
    {
        const size_t count = ReadCount();
        items.clear();
        for (size_t i = 0; i < count; ++i) {
            // The pair's own element, then its key, and the value read where
            // it is kept.
            const TiXmlElement& item = NextElement("item");
            ClassOf(item, std::type_index(typeid(std::pair<const K, V>)), nullptr);
            Inside(item, [&] {
                K key;
                *this >> boost::serialization::make_nvp("first", key);
                const auto [at, added] = items.emplace(std::move(key), V());
                if (!added)
                    Damaged("a key named twice");
                placing_ = true;
                *this >> boost::serialization::make_nvp("second", at->second);
                placing_ = false;
            });
        }
    }

    template <class T>
    void ReadPointer(const TiXmlElement& element, T*& pointer)
    {
        // The pointer keeps what it held until it is read whole (an object
        // it defines, once that exists), so a failed read leaves no member
        // of a half-read object empty that its destructor relies on.
        const std::type_index slot(typeid(T));
        const bool placing = std::exchange(placing_, false);
        Attributes attributes(*this, element);
        const char* classId = element.Attribute("class_id");
        if (classId && std::string(classId) == "-1") {
            attributes.Take("class_id");
            attributes.CheckAllTaken();
            Inside(element, [] {});
            pointer = nullptr;
            return;
        }
        if (attributes.Has("object_id_reference")) {
            T* referenced = static_cast<T*>(Referenced(attributes, slot, placing));
            Inside(element, [] {});
            pointer = referenced;
            return;
        }
        if (!entries_.count(slot))
            entries_.emplace(slot, EntryOf<T>());
        const ClassEntry& entry = DefinedClass(attributes, slot);
        const unsigned version = classes_.at(entry.type).version;
        void* object = entry.create();
        objects_.push_back({object, &entry, placing});
        pointer = static_cast<T*>(entry.cast(object, slot));
        Inside(element, [&] { entry.read(*this, object, version); });
    }

    // The class of a pointer's new object, checked: creatable, held by `slot`.
    const ClassEntry& DefinedClass(Attributes& attributes, std::type_index slot);
    // Takes a class's first class information.
    ClassState DefineClass(Attributes& attributes, std::type_index type);
    // The object a reference names, as a pointer to `slot`; `placing` when
    // the reference is its place in a collection.
    void* Referenced(Attributes& attributes, std::type_index slot, bool placing);
    // Checks the class information of an element of a class (and takes its
    // object id); `object` is where it is kept, when it is tracked.
    ClassState ClassOf(const TiXmlElement& element, std::type_index type, void* object);
    // Runs `read` with `element` as the parent of the elements it reads,
    // then checks that none is left.
    template <class Read>
    void Inside(const TiXmlElement& element, Read&& read)
    {
        Enter(element);
        read();
        Leave();
    }
    void Enter(const TiXmlElement& element);
    void Leave();
    size_t ReadCount();
    std::string PlainText(const TiXmlElement& element) const;
    int NewObjectId(const std::string& text);

    void ReadValue(const std::string& text, bool& value) const;
    void ReadValue(const std::string& text, std::string& value) const { value = text; }
    void ReadValue(const std::string& text, std::wstring& value) const;
    void ReadValue(const std::string& text, float& value) const;
    void ReadValue(const std::string& text, double& value) const;
    void ReadValue(const std::string& text, boost::serialization::collection_size_type& value) const;
    void ReadValue(const std::string& text, boost::serialization::item_version_type& value) const;
    template <class T>
    void ReadValue(const std::string& text, T& value) const
    {
        static_assert(std::is_integral_v<T>);
        const long long whole = WholeNumber(text);
        if (whole < static_cast<long long>(std::numeric_limits<T>::min()) ||
            (whole > 0 && static_cast<unsigned long long>(whole) > std::numeric_limits<T>::max()))
            Damaged("a number out of range");
        value = static_cast<T>(whole);
    }
    long long WholeNumber(const std::string& text) const;

    TiXmlDocument document_;
    // The parser's rows at which line breaks inside texts were hidden from
    // it, in order: a row below the first of them is the file's line.
    std::vector<int> hiddenBreakRows_;
    // The element read last: the root before any other.
    const TiXmlElement* current_ = nullptr;
    boost::serialization::library_version_type libraryVersion_;
    std::vector<Cursor> cursors_;
    std::map<std::type_index, ClassEntry> entries_;
    std::map<std::string, std::type_index> named_;
    std::map<std::type_index, ClassState> classes_;
    std::map<int, std::type_index> classIds_;
    std::vector<ObjectRecord> objects_;
    std::map<void*, std::shared_ptr<void>> helpers_;
    // Set for the next pointer read when it places its object (a
    // collection's item, the top object).
    bool placing_ = false;
    bool finished_ = false;
};
