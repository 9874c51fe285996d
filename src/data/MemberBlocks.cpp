/*
 * Reads and writes the shared member blocks of system records through CArchive, labelling each
 * field with its block's name. The list helpers emit every list's counter, then every list's map,
 * in the order given, and skip lists whose stored flag is false. Blocks call them after their own
 * numbers. A helper also copies a system picture when a record is copied.
 */
#include "data/MemberBlocks.h"

#include <QDir>
#include <QFile>

#include <cctype>
#include <cstring>
#include <string>

namespace qel {

void serializeListCounters(CArchive& ar, std::initializer_list<ListField> lists) {
    for (const ListField& f : lists) {
        // ar.gate takes the stored flag; a list missing from this file's version loses both its
        // counter and its map.
        if (!ar.gate(f.stored)) continue;
        // The label is the list name plus "Counter": "topRailMaterials" gives
        // "topRailMaterialsCounter".
        const std::string name = std::string(f.name) + "Counter";
        ar.i32(name.c_str(), f.counter, NumberKind::Unused);
    }
}

void serializeListMaps(CArchive& ar, std::initializer_list<ListField> lists) {
    for (const ListField& f : lists)
        if (ar.gate(f.stored)) ar.map(f.name, f.map);
}

std::string fieldLabel(const char* block, const char* field) {
    std::string s(block);
    // With no block name the field name is used as is: ("", "overlap") gives "overlap".
    if (s.empty()) return field;
    s += field;
    // Capitalises the field's first letter where it joins the block name: ("bead",
    // "widthMaterials") gives "beadWidthMaterials".
    s[std::strlen(block)] = static_cast<char>(std::toupper(static_cast<unsigned char>(field[0])));
    return s;
}

void FrameLists::serialize(CArchive& ar, const char* block, bool stored) {
    const std::string w = fieldLabel(block, "widthMaterials"), b = fieldLabel(block, "perBoxMaterials"),
                      h = fieldLabel(block, "heightMaterials");
    serializeLists(ar, {{w.c_str(), width, stored}, {b.c_str(), perBox, stored}, {h.c_str(), height, stored}});
}

void BarLists::serialize(CArchive& ar, const char* block, bool stored) {
    const std::string l = fieldLabel(block, "inLengthMaterials"), p = fieldLabel(block, "inPieceMaterials");
    serializeLists(ar, {{l.c_str(), inLength, stored}, {p.c_str(), inPiece, stored}});
}

void LeafMemberBlock::serialize(CArchive& ar, const char* memberType, bool stored) {
    // The whole block is gated here, so its lists below keep the default stored flag.
    if (!ar.gate(stored)) return;
    // These labels join member type and field with a dot, "Top" giving "Top.overlap", not camel
    // case.
    const std::string t = std::string(memberType) + ".";
    const auto l = [&](const char* field) { return t + field; };
    ar.f64(l("overlap").c_str(), overlap, NumberKind::Offset);
    ar.f64(l("glassInsert").c_str(), glassInsert, NumberKind::Offset);
    ar.f64(l("railInsert").c_str(), railInsert, NumberKind::Offset);
    ar.f64(l("midRailInsert").c_str(), midRailInsert, NumberKind::Offset);
    ar.f64(l("bottomRailInsert").c_str(), bottomRailInsert, NumberKind::Offset);
    ar.f64(l("totalWidthThickness").c_str(), totalWidthThickness, NumberKind::Length);
    const std::string lm = l("lengthMaterials"), pm = l("pieceMaterials");
    serializeLists(ar, {{lm.c_str(), lengthMaterials}, {pm.c_str(), pieceMaterials}});
}

void RailBlock::serialize(CArchive& ar) {
    ar.f64("topRailThickness", topRailThickness, NumberKind::Length);
    ar.f64("bottomRailThickness", bottomRailThickness, NumberKind::Length);
    ar.f64("midRailThickness", midRailThickness, NumberKind::Length);
    ar.f64("midRailFromBottom", midRailFromBottom, NumberKind::Offset);
    ar.f64("midRailFromStile", midRailFromStile, NumberKind::Offset);
    serializeLists(ar, {{"topRailMaterials", topRailMaterials},
                        {"bottomRailMaterials", bottomRailMaterials},
                        {"midRailMaterials", midRailMaterials}});
}

void BeadBlock::serialize(CArchive& ar) {
    ar.f64("insertHeight", insertHeight, NumberKind::Offset);
    ar.f64("insertWidth", insertWidth, NumberKind::Offset);
    ar.f64("totalWidthThickness", totalWidthThickness, NumberKind::Length);
    ar.f64("totalHeightThickness", totalHeightThickness, NumberKind::Length);
    materials.serialize(ar, "bead");
}

void copySystemPicture(const QString& pictureFolder, const QString& fromName, const QString& toName) {
    // Nothing is copied without a folder, for a name with a folder part, or when both names match.
    if (pictureFolder.isEmpty() || !isBareFileName(fromName) || !isBareFileName(toName) || fromName == toName)
        return;
    const QDir dir(pictureFolder);
    const QString from = dir.filePath(fromName);
    if (!QFile::exists(from)) return;
    copyFileReplacing(from, dir.filePath(toName));
}

}  // namespace qel
