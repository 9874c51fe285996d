#pragma once
#include <QString>

#include <memory>

#include "data/MaterialObject.h"

namespace qel::test {

// A priced bar material with the default colours; a test adds what it needs.
inline std::unique_ptr<CMaterialObject> barMaterial(const QString& code, const QString& description,
                                                    const QString& surchargeCategory, double sellingPrice) {
    auto m = std::make_unique<CMaterialObject>();
    m->code = code;
    m->description = description;
    m->surchargeCategory = surchargeCategory;
    m->materialCategory = QStringLiteral("Outer");
    m->unit = QStringLiteral("Bar");
    m->pictureName = QStringLiteral("-");
    m->barLength = 6500.0;
    m->costPrice = 10.0;
    m->markup = 20;
    m->sellingPrice = sellingPrice;
    m->addDefaultColours();
    return m;
}

}  // namespace qel::test
