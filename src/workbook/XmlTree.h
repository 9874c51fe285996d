#pragma once
#include <QString>
#include <QXmlStreamReader>

#include <utility>
#include <vector>

class QXmlStreamWriter;

namespace qel::workbook {

// The spreadsheet's main namespace (transitional form) and its strict form.
inline const QString kMainNs = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
inline const QString kStrictMainNs = QStringLiteral("http://purl.oclc.org/ooxml/spreadsheetml/main");

// A small element tree for the parts that are copied as they are (fonts,
// fills, borders, sheet views). Only unprefixed attributes and children in
// the main namespace are kept, so a copy never needs a foreign namespace.
struct XmlNode {
    QString name;  // local name; empty for "none"
    std::vector<std::pair<QString, QString>> attributes;
    std::vector<XmlNode> children;
    QString text;

    bool isNull() const { return name.isEmpty(); }
    QString attribute(const QString& key) const;
    void setAttribute(const QString& key, const QString& value);
    void removeAttribute(const QString& key);
    // The XML text of the element, namespaces left to the enclosing part.
    QString toXml() const;
};

// QXmlStreamReader with the bounds of a part read from outside: element
// nesting is limited and document type declarations are refused (a
// workbook never has one).
class BoundedXml {
public:
    BoundedXml(const QByteArray& bytes, int maxDepth) : m_reader(bytes), m_maxDepth(maxDepth) {}
    // Read as the device gives it, a piece at a time.
    BoundedXml(QIODevice* device, int maxDepth) : m_reader(device), m_maxDepth(maxDepth) {}

    // The next token; Invalid ends every loop (error() says why).
    QXmlStreamReader::TokenType next();
    QXmlStreamReader& reader() { return m_reader; }
    bool failed() const { return !m_error.isEmpty() || m_reader.hasError(); }
    QString error() const { return m_error.isEmpty() ? m_reader.errorString() : m_error; }
    void fail(const QString& why);
    int depth() const { return m_depth; }
    QStringView name() const { return m_reader.name(); }
    QString attribute(const char* name) const;
    bool inMainNamespace() const;

    // The current start element with everything under it as a tree; the
    // reader stands on its end element afterwards. With room given, what the
    // tree keeps (about what it takes in memory) is taken from it, and the
    // reading stops, the tree unfinished, once the room is used up (below 0).
    XmlNode readTree(qint64* room = nullptr);
    // Skips to the end element of the current start element.
    void skipElement();
    // The text of every "t" element under the current one, phonetic runs
    // ("rPh") left out.
    QString readText();

private:
    QXmlStreamReader m_reader;
    int m_maxDepth;
    int m_depth = 0;
    QString m_error;
};

void writeTree(QXmlStreamWriter& w, const XmlNode& node);

}  // namespace qel::workbook
