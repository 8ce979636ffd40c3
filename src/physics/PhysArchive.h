#pragma once
// The archives the physics classes are read and written with: the library's
// writer, and our own reader of what it writes. Included first by every file
// that defines a serialize operation, so that the exported classes register
// themselves with the writer.
#include <boost/archive/xml_oarchive.hpp>

#include "core/SerializationXmlReader.h"
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>
#include <boost/serialization/export.hpp>

#include <string>

namespace physics_box2d {

// What the serialize functions know of the physics file being read, kept by
// the reader under Key().
struct PhysFileContext {
    std::string file;  // empty for a text read from no file

    static void* Key();
};

}  // namespace physics_box2d
