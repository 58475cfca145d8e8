#pragma once
// The thin XML document layer every table file uses. The first top-level node
// is the root whatever its kind; lookups are by exact name; a value read
// returns nothing when it cannot be read, so that each caller gives that value
// its own default. Documents are written without declaration or added
// whitespace, in UTF-8, and always whole.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <optional>
#include <pugixml.hpp>
#include <vector>

namespace lw::xml {

class Node {
public:
    Node() = default;
    explicit Node(pugi::xml_node node) : m_node(node) {}

    bool Is_Null() const { return !m_node; }
    bool Is_Element() const { return m_node.type() == pugi::node_element; }
    bool Is_Comment() const { return m_node.type() == pugi::node_comment; }
    // A text node whose text is only blanks (the layout between elements).
    bool Is_Blank_Text() const;
    // The text of a text or comment node; empty for other nodes.
    QString Value() const { return QString::fromUtf8(m_node.value()); }
    QString Name() const { return QString::fromUtf8(m_node.name()); }
    // The name in UTF-8, pointing into the document; "" for a node without one.
    const char* Name_Utf8() const { return m_node.name(); }
    // Where the node starts in the parsed text, in bytes; -1 when not known.
    std::ptrdiff_t Offset() const { return m_node.offset_debug(); }

    // First child node whose name equals name exactly; null when absent.
    Node Find(const char* name) const { return Node(m_node.child(name)); }
    // First child element whose name equals name exactly; null when absent.
    Node Find_Element(const char* name) const;
    // Walking the children in place, without a list of them: a file of many
    // small elements would make that list as large as the document.
    Node First_Child() const { return Node(m_node.first_child()); }
    Node Next_Sibling() const { return Node(m_node.next_sibling()); }
    std::vector<Node> Children() const;
    int Child_Count() const;

    // The element's text: empty for an element without content; nothing for a
    // null node, a non-element, or an element holding anything but a single
    // text or character-data node.
    std::optional<QString> Text() const;
    // The attribute's text; nothing when the node does not carry it.
    std::optional<QString> Attribute(const char* name) const;
    bool Has_Attributes() const { return bool(m_node.first_attribute()); }
    // Calls visit(name, value) for each attribute in document order; both in
    // UTF-8 and pointing into the document.
    template <typename Visit>
    void For_Each_Attribute(Visit&& visit) const
    {
        for (pugi::xml_attribute a = m_node.first_attribute(); a; a = a.next_attribute())
            visit(a.name(), a.value());
    }

    Node Add_Child(const char* name);
    void Set_Text(const QString& text);
    void Set_Attribute(const char* name, const QString& value);
    // Appends the attribute without looking for one of the same name: for a
    // writer that sets each attribute of a new element once.
    void Add_Attribute(const char* name, const QString& value);

private:
    pugi::xml_node m_node;
};

class Document {
public:
    // Replaces the content with the file's. Returns an empty text on success,
    // else the reason (unreadable file, not well-formed XML). A file larger than
    // maxBytes is refused.
    QString Load(const QString& path, qint64 maxBytes = qint64(256) << 20);
    QString Load_Bytes(const QByteArray& bytes);
    // Replaces the content with an XML text written by another program (a
    // group-address export), read as XML readers commonly do: line ends and the
    // blanks inside attributes normalised, comments and declarations dropped.
    // Returns an empty text on success, else the parser's reason, and the
    // offset in bytes where it stopped in errorOffset.
    QString Load_Foreign_Utf8(const QByteArray& utf8, std::ptrdiff_t* errorOffset = nullptr);

    void Clear()
    {
        m_doc.reset();
        m_bytes.clear();
    }

    // First top-level node, whatever its kind; null when the document is empty.
    Node First_Node() const { return Node(m_doc.first_child()); }
    // The first top-level element; null when there is none.
    Node First_Element() const { return Node(m_doc.document_element()); }
    std::vector<Node> Top_Level() const { return Node(m_doc).Children(); }

    // Appends a root element to the top level and returns it.
    Node Add_Root(const char* name) { return Node(m_doc.append_child(name)); }
    // Appends a comment to the top level (after the root when called after Add_Root).
    void Add_Comment(const QString& text);

    QByteArray Serialize() const;
    // Writes the whole document atomically; empty text on success, else the reason.
    QString Save(const QString& path) const;

private:
    // Empty text for a parse that succeeded; else clears and returns the reason.
    QString Parse(const pugi::xml_parse_result& result);

    // The bytes of a loaded file: the document is parsed in them, in place,
    // and its texts point into them.
    QByteArray m_bytes;
    pugi::xml_document m_doc;
};

// The comment every table file carries after its root.
QString Version_Comment();

} // namespace lw::xml
