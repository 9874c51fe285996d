#pragma once
#include "data/PictureFile.h"
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <type_traits>

#include "data/OrderMaterialObject.h"
#include "platform/FileVersions.h"
#include "platform/Archive.h"
#include "platform/RecordMap.h"

namespace qel {

// One counted list of a record (a material list, a question list, rules) as
// the file names it; `stored` is false when the file's version lacks it.
struct ListField {
    template <class T>
    ListField(const char* n, Collection<T>& c, bool s = true) : name(n), counter(c.counter), map(c.map), stored(s) {}

    const char* name;
    std::int32_t& counter;
    ObjectMap& map;
    bool stored;
};

// Every member block ends the same way: one counter per list (the last key
// issued), in list order, then the lists in the same order. Some blocks put
// other fields between the counters and the lists, hence the two halves.
void serializeListCounters(CArchive& ar, std::initializer_list<ListField> lists);
void serializeListMaps(CArchive& ar, std::initializer_list<ListField> lists);
inline void serializeLists(CArchive& ar, std::initializer_list<ListField> lists) {
    serializeListCounters(ar, lists);
    serializeListMaps(ar, lists);
}

// A field label for the dump: the block's name, then the field's.
std::string fieldLabel(const char* block, const char* field);

// Width materials, materials per box (in pieces) and height materials: the
// three lists of a frame-like member, in store order.
struct FrameLists {
    MaterialList width;
    MaterialList perBox;
    MaterialList height;
    void serialize(CArchive& ar, const char* block, bool stored = true);
};

// Materials in length, then in piece: the two lists of a bar-like member.
struct BarLists {
    MaterialList inLength;
    MaterialList inPiece;
    void serialize(CArchive& ar, const char* block, bool stored = true);
};

// A member block of the folding and sliding families: the profile at one
// joint of a style, chosen by its member type.
struct LeafMemberBlock {
    double overlap = 0.0;
    double glassInsert = 0.0;
    double railInsert = 0.0;
    double midRailInsert = 0.0;
    double bottomRailInsert = 0.0;
    double totalWidthThickness = 0.0;
    MaterialList lengthMaterials;
    MaterialList pieceMaterials;

    void serialize(CArchive& ar, const char* memberType, bool stored = true);
};

// A member type and the block of record R that serves it; each family lists
// its blocks in store order with these.
template <class R>
struct NamedLeafBlock {
    const char* memberType;
    LeafMemberBlock R::*block;
    // Stored when the file's version is greater than this.
    std::int32_t storedAbove = std::numeric_limits<std::int32_t>::min();
};

template <class R, std::size_t N>
LeafMemberBlock* findLeafBlock(R& record, const NamedLeafBlock<R> (&table)[N], const QString& memberType) {
    for (const auto& b : table)
        if (memberType == QLatin1String(b.memberType)) return &(record.*(b.block));
    return nullptr;
}

// The outer frame of the folding and sliding families (also the vertical
// slider's two sashes): three thicknesses, then four lists. The folding
// door keeps whole-number thicknesses, the others decimals that files of
// version 59 and lower held as ints.
template <class Thickness>
struct OuterFrameBlockOf {
    Thickness topWidthThickness{};
    Thickness bottomWidthThickness{};
    Thickness heightThickness{};
    MaterialList topWidthMaterials;
    MaterialList bottomWidthMaterials;
    MaterialList perBoxMaterials;
    MaterialList heightMaterials;

    void serialize(CArchive& ar, const char* block) {
        const auto l = [&](const char* field) { return fieldLabel(block, field); };
        if constexpr (std::is_same_v<Thickness, double>) {
            const bool asInt = !(ar.versions().system > 59);
            ar.f64OrOldI32(l("topWidthThickness").c_str(), topWidthThickness, asInt, NumberKind::Length);
            ar.f64OrOldI32(l("bottomWidthThickness").c_str(), bottomWidthThickness, asInt, NumberKind::Length);
            ar.f64OrOldI32(l("heightThickness").c_str(), heightThickness, asInt, NumberKind::Length);
        } else {
            ar.i32(l("topWidthThickness").c_str(), topWidthThickness, NumberKind::Length);
            ar.i32(l("bottomWidthThickness").c_str(), bottomWidthThickness, NumberKind::Length);
            ar.i32(l("heightThickness").c_str(), heightThickness, NumberKind::Length);
        }
        const std::string tw = l("topWidthMaterials"), bw = l("bottomWidthMaterials"), pb = l("perBoxMaterials"),
                          h = l("heightMaterials");
        serializeLists(ar, {{tw.c_str(), topWidthMaterials},
                            {bw.c_str(), bottomWidthMaterials},
                            {pb.c_str(), perBoxMaterials},
                            {h.c_str(), heightMaterials}});
    }
};
using OuterFrameBlock = OuterFrameBlockOf<double>;
using WholeOuterFrameBlock = OuterFrameBlockOf<std::int32_t>;

// Top, bottom and middle rails of a leaf or panel.
struct RailBlock {
    double topRailThickness = 0.0;
    double bottomRailThickness = 0.0;
    double midRailThickness = 0.0;
    double midRailFromBottom = 0.0;
    double midRailFromStile = 0.0;  // mid rail from bottom minus this value
    MaterialList topRailMaterials;
    MaterialList bottomRailMaterials;
    MaterialList midRailMaterials;

    void serialize(CArchive& ar);
};

// Glazing beads of a pane.
struct BeadBlock {
    double insertHeight = 0.0;  // insert on the actual glass
    double insertWidth = 0.0;
    double totalWidthThickness = 0.0;
    double totalHeightThickness = 0.0;
    FrameLists materials;

    void serialize(CArchive& ar);
};

// Copies a system's picture file to the name a copy takes, in the folder
// that holds the system pictures. Names are used only as bare file names:
// a name with a folder part is taken as no picture. Overwrites; a copy that
// fails is ignored, as is a missing source.
void copySystemPicture(const QString& pictureFolder, const QString& fromName, const QString& toName);

// A copy of a system record to be stored under newKey takes the picture
// name of that key and its own copy of the source's picture file.
template <class R>
void takeOwnPicture(R& copy, const R& source, const QString& newKey, const QString& pictureFolder) {
    copy.pictureName = R::pictureNameFor(newKey);
    copySystemPicture(pictureFolder, source.pictureName, copy.pictureName);
}

}  // namespace qel
