/*
 * Reads XML parts into small XmlNode trees and writes trees back out. BoundedXml wraps a
 * QXmlStreamReader, and every reader here pulls tokens through next(), which counts element depth
 * and fails on too-deep nesting or a DTD. readTree, skipElement and readText each start on an
 * element's StartElement and return once the depth drops below where they began, so the caller
 * resumes just after that element. readTree can charge a byte budget and stops early once it is
 * spent.
 */
#include "workbook/XmlTree.h"

#include <QXmlStreamWriter>

namespace qel::workbook {

// Linear search where the first matching key wins; an absent key gives an empty string, the same
// as an empty value.
QString XmlNode::attribute(const QString& key) const {
    for (const auto& [k, v] : attributes)
        if (k == key) return v;
    return {};
}

// Overwrites the first match in place so attribute order is kept; a new key goes at the end.
void XmlNode::setAttribute(const QString& key, const QString& value) {
    for (auto& [k, v] : attributes)
        if (k == key) {
            v = value;
            return;
        }
    attributes.emplace_back(key, value);
}

void XmlNode::removeAttribute(const QString& key) {
    // Removes every pair with this key, duplicates included.
    std::erase_if(attributes, [&](const auto& a) { return a.first == key; });
}

QString XmlNode::toXml() const {
    QString out;
    QXmlStreamWriter w(&out);
    writeTree(w, *this);
    return out;
}

QXmlStreamReader::TokenType BoundedXml::next() {
    // Once failed, every later call returns Invalid without reading further.
    if (failed()) return QXmlStreamReader::Invalid;
    const QXmlStreamReader::TokenType t = m_reader.readNext();
    switch (t) {
    case QXmlStreamReader::StartElement:
        if (++m_depth > m_maxDepth) {
            fail(QStringLiteral("XML nested deeper than %1 levels").arg(m_maxDepth));
            return QXmlStreamReader::Invalid;
        }
        break;
    case QXmlStreamReader::EndElement: --m_depth; break;
    case QXmlStreamReader::DTD:
        fail(QStringLiteral("XML with a document type declaration"));
        return QXmlStreamReader::Invalid;
    default: break;
    }
    return failed() ? QXmlStreamReader::Invalid : t;
}

void BoundedXml::fail(const QString& why) {
    // Only the first reason is kept; later failures don't overwrite it.
    if (m_error.isEmpty()) m_error = why;
}

QString BoundedXml::attribute(const char* name) const {
    return m_reader.attributes().value(QLatin1String(name)).toString();
}

bool BoundedXml::inMainNamespace() const {
    const QStringView ns = m_reader.namespaceUri();
    return ns == kMainNs || ns == kStrictMainNs;
}

namespace {
// What a node of the tree, an attribute and a text take in memory, near enough.
constexpr qint64 kNodeCost = qint64(sizeof(XmlNode));
constexpr qint64 kAttributeCost = 2 * qint64(sizeof(std::pair<QString, QString>));  // the vector's slack too
constexpr qint64 textCost(qsizetype characters) { return 32 + 2 * qint64(characters); }
}  // namespace

// Keeps only unprefixed attributes with no namespace, and costs the name as 32 + 2 bytes a
// character, e.g. "row" costs 38 on top of kNodeCost.
XmlNode BoundedXml::readTree(qint64* room) {
    XmlNode node;
    node.name = m_reader.name().toString();
    qint64 cost = kNodeCost + textCost(node.name.size());
    for (const QXmlStreamAttribute& a : m_reader.attributes())
        if (a.namespaceUri().isEmpty() && a.prefix().isEmpty()) {
            node.attributes.emplace_back(a.name().toString(), a.value().toString());
            cost += kAttributeCost + textCost(a.name().size()) + textCost(a.value().size());
        }
    const auto spend = [room](qint64 bytes) {
        if (!room) return true;
        *room -= bytes;
        return *room >= 0;
    };
    // On an exhausted budget the partial node is returned with *room negative; callers must test
    // *room to tell a cut tree from a whole one.
    if (!spend(cost)) return node;
    const int at = m_depth;
    while (true) {
        const QXmlStreamReader::TokenType t = next();
        if (t == QXmlStreamReader::Invalid || t == QXmlStreamReader::EndDocument) return node;
        // The element's own end tag takes m_depth from at to at - 1 and ends the loop; a child's
        // end tag takes it from at + 1 back to at, which does not.
        if (t == QXmlStreamReader::EndElement && m_depth < at) return node;
        if (t == QXmlStreamReader::StartElement) {
            // Foreign-namespace elements and extLst are skipped whole, so they are neither stored
            // nor charged.
            if (inMainNamespace() && m_reader.name() != QLatin1String("extLst")) {
                node.children.push_back(readTree(room));
                if (room && *room < 0) return node;
            } else {
                skipElement();
            }
        } else if (t == QXmlStreamReader::Characters && !m_reader.isWhitespace()) {
            // Whitespace-only text is neither charged nor kept.
            if (!spend(2 * qint64(m_reader.text().size()))) return node;
            node.text += m_reader.text();
        }
    }
}

void BoundedXml::skipElement() {
    const int at = m_depth;
    while (true) {
        const QXmlStreamReader::TokenType t = next();
        if (t == QXmlStreamReader::Invalid || t == QXmlStreamReader::EndDocument) return;
        if (t == QXmlStreamReader::EndElement && m_depth < at) return;
    }
}

QString BoundedXml::readText() {
    QString out;
    const int at = m_depth;
    int inText = 0;  // depth of the "t" being read, 0 when none
    while (true) {
        const QXmlStreamReader::TokenType t = next();
        if (t == QXmlStreamReader::Invalid || t == QXmlStreamReader::EndDocument) return out;
        if (t == QXmlStreamReader::EndElement) {
            if (m_depth < at) return out;
            // Leaving the "t" element stops collection until the next one opens.
            if (m_depth < inText) inText = 0;
        } else if (t == QXmlStreamReader::StartElement) {
            // An rPh subtree is skipped whole, so any "t" inside it adds nothing.
            if (m_reader.name() == QLatin1String("rPh"))
                skipElement();
            else if (m_reader.name() == QLatin1String("t"))
                inText = m_depth;
        } else if (t == QXmlStreamReader::Characters && inText > 0) {
            out += m_reader.text();
        }
    }
}

void writeTree(QXmlStreamWriter& w, const XmlNode& node) {
    if (node.isNull()) return;
    w.writeStartElement(node.name);
    for (const auto& [k, v] : node.attributes) w.writeAttribute(k, v);
    for (const XmlNode& c : node.children) writeTree(w, c);
    // Text is written after all children, so mixed content comes out in a different order than it
    // was read.
    if (!node.text.isEmpty()) w.writeCharacters(node.text);
    w.writeEndElement();
}

}  // namespace qel::workbook
