#pragma once

#include <QString>
#include <QStringRef>
#include <QVarLengthArray>
#include <QVector>
#include <QXmlStreamReader>
#include <string_view>
#include <vector>

namespace Luminorix {

// Reads the plain XML the service's frequent replies are made of, giving the
// very tokens QXmlStreamReader gives for it, at a fraction of the cost.
//
// load() takes the whole document and accepts it only when it is a single
// element with ASCII names, attributes in double quotes, text without
// references or markup characters ("&", ">", "]"), no carriage returns, no
// comments, processing instructions, declarations, CDATA or empty-element
// tags, nothing before or after the root, and nothing beyond the bounds of
// replybounds.h. For such a document the stream is well-formed and has no
// error; anything else is refused and belongs to QXmlStreamReader. The end is
// reported at EndDocument only.
class PlainXmlReader
{
public:
    class Attributes
    {
    public:
        // The value of the attribute with that name; a null ref when absent.
        QStringRef value(QLatin1String name) const;
        // The same as a string of its own, whichever way the document came.
        QString string(QLatin1String name) const;
        int size() const { return total; }

    private:
        friend class PlainXmlReader;
        // Into the reader's attribute list; -1 when absent.
        int find(QLatin1String name) const;
        Attributes(const PlainXmlReader* reader, int first, int count)
            : owner(reader), firstIndex(first), total(count)
        {
        }
        const PlainXmlReader* owner;
        int firstIndex;
        int total;
    };

    PlainXmlReader();

    // Takes from now on what a reply's reader, which stops at the root's end
    // tag, gets the same tokens for from QXmlStreamReader: the declaration a
    // service writes and white space before the root, empty-element tags, comments within the root,
    // characters beyond the first plane, and anything after the root (QXmlStreamReader's error comes only
    // after the root's tokens) that keeps the bounds of replybounds.h, which is not read. From UTF-8 it takes
    // carriage returns in texts too, made into line feeds as QXmlStreamReader makes them: such a text comes
    // through appendText() and takeText() alone.
    void readAsReply() { replyMode = true; }

    // False, leaving no tokens, when the document is not of the plain kind.
    bool load(const QString& document);
    // The same for the document's UTF-8, read in place, so that no text of the
    // whole is made: a large reply then costs its bytes and the values read
    // from it. Bytes that are not UTF-8 are refused. On such a document the
    // refs of name(), text() and the attributes are null: read them through
    // nameString(), appendText() and Attributes::string().
    bool load(const QByteArray& utf8);
    // The tokens of document[from, to) alone, as load() would give them for a
    // document whose root element, named at rootOffset, is open at `from` and
    // again the only one open at `to`; or, from 0, whose root opens within.
    // Reaching the document's end, the root must close there. False, leaving
    // no tokens, when that part is not of the plain kind; a true says nothing
    // of the rest of the document. Given a `slice`, the scan stops sooner, at
    // the first end tag `slice` units past `from` or later that leaves only the
    // root open: partEnd() says where the tokens end, and the rest can be
    // loaded from there as a part of its own, with the tokens it would have had.
    bool loadPart(const QString& document, int from, int to, int rootOffset, int rootLength, int slice = 0);
    // The same for a document's UTF-8, scanned in place: a long list whose
    // change is read costs no text of it. The refs are then null, as after
    // load(const QByteArray&); nameBytes() and textBytes() give the units.
    bool loadPart(const QByteArray& utf8, int from, int to, int rootOffset, int rootLength, int slice = 0);
    // Where the tokens of the part loaded end: `to`, or where a slice stopped.
    int partEnd() const { return partStop; }
    // load(const QByteArray&) for a document given in pieces of at most
    // maxBytes in all, so that it need never be whole: a long text is made
    // into its string as its bytes come, and only the rest is kept. Such a text
    // is handed over by takeText(); the offsets are then the kept bytes'.
    // Each piece's whole tokens can be read as it comes (readNextFed()); what
    // was read then goes before the next piece, so that a reader that keeps
    // up holds little more than its own result.
    void begin(int maxBytes);
    // False once the document cannot be of the plain kind; finish() then fails too.
    bool feed(const char* data, int size);
    bool finish();
    // Moves to the next token fed; false while the pieces so far hold no other.
    bool readNextFed();

    // Inline: a long list's walk takes a token at a time, and the call cost more than the step.
    QXmlStreamReader::TokenType readNext()
    {
        if (position + 1 < tokenCount())
            ++position;
        return tokenType();
    }
    QXmlStreamReader::TokenType tokenType() const { return token().type; }
    bool atEnd() const { return tokenType() == QXmlStreamReader::EndDocument; }
    bool hasError() const { return false; }
    bool isStartDocument() const { return tokenType() == QXmlStreamReader::StartDocument; }
    bool isStartElement() const { return tokenType() == QXmlStreamReader::StartElement; }
    bool isEndElement() const { return tokenType() == QXmlStreamReader::EndElement; }
    bool isCharacters() const { return tokenType() == QXmlStreamReader::Characters; }
    // The element's name on its start and end; null elsewhere.
    QStringRef name() const;
    // The characters on a text token; null elsewhere.
    QStringRef text() const;
    Attributes attributes() const;
    // name() as a string of its own, and text() appended to `to`, whichever
    // way the document came.
    QString nameString() const;
    void appendText(QString& to) const;
    // appendText(), but a text held apart from the bytes is moved into an
    // empty `to`, so that a long value is never held twice; read again, it is empty.
    void takeText(QString& to);
    // On a document loaded from its UTF-8, not as a reply: name() and text() as
    // the document's bytes, with nothing made of them. Empty elsewhere.
    bool fromBytes() const { return bytesLoaded; }
    std::string_view nameBytes() const
    {
        const Token& t = token();
        if ((t.type != QXmlStreamReader::StartElement && t.type != QXmlStreamReader::EndElement) ||
            !fromBytes())
            return {};
        return {utf8Source.constData() + t.offset, std::size_t(t.length)};
    }
    std::string_view textBytes() const
    {
        const Token& t = token();
        if ((t.type != QXmlStreamReader::Characters && t.type != QXmlStreamReader::Comment) || !fromBytes())
            return {};
        return {utf8Source.constData() + t.offset, std::size_t(t.length)};
    }

    // Where the reader stands, to come back to it; and the text read.
    int tokenIndex() const { return position; }
    void seek(int tokenIndex) { position = tokenIndex; }
    const QString& document() const { return source; }
    // The offset just past the current end tag; -1 elsewhere.
    int endTagEnd() const
    {
        return tokenType() == QXmlStreamReader::EndElement ? token().offset + token().length + 1 : -1;
    }

private:
    struct Token
    {
        QXmlStreamReader::TokenType type;
        int offset; // of the name or the text
        int length;
        int firstAttribute;
        int attributeCount;
        int held = -1;        // into heldTexts, for a text fed in pieces
        bool returns = false; // a text with carriage returns, which its string makes line feeds
    };
    struct Attribute
    {
        int nameOffset;
        int nameLength;
        int valueOffset;
        int valueLength;
    };

    const Token& token() const { return tokenList[std::size_t(position)]; }
    int tokenCount() const { return int(tokenList.size()); }
    // The token's or attribute's units as a string of its own.
    QString stringAt(int offset, int length) const;
    // A text token's string, line ends as QXmlStreamReader reports them.
    QString tokenString(const Token& t) const;
    template <typename Unit> bool tailKeepsBounds(const Unit* s, int i, int size) const;
    // The root's end tag ends at `i`: what follows is judged now or, while
    // pieces come, at the end.
    template <typename Unit> bool rootClosed(const Unit* s, int i, int size);
    // Scans the pieces fed up to `end`, where a construct ends.
    bool scanFed(int end);
    // Drops what the reader's user has read of the pieces fed.
    void compact();
    bool fail();
    bool scanBytes();
    // Makes kept bytes [start, end) of a long text into its string; `last`
    // when the text ends at `end`.
    bool holdText(int start, int end, bool last);
    bool scan(int from, int to, QVarLengthArray<int, 64>& open, bool& rootSeen);
    // Empties the reader for a document of `size` units, of which [from, to) is read.
    bool scanPart(int size, int from, int to, int rootOffset, int rootLength, int slice);
    template <typename Unit>
    bool scanUnits(const Unit* s, int size, int i, int n, QVarLengthArray<int, 64>& open, bool& rootSeen);

    bool replyMode = false;
    // A part's scan stops at the first end tag from here on that leaves the root
    // alone open (-1: none), and where it stopped.
    int pauseFrom = -1;
    int partStop = 0;
    QString source;
    // The document's UTF-8 when it was loaded so; the offsets are then its bytes'.
    QByteArray utf8Source;
    // utf8Source is not null, asked of every token of a long list without a call.
    bool bytesLoaded = false;
    // Appended to for every tag and text of a long list, where a QVector's append,
    // a call with its sharing checks, cost a quarter of what the scan did.
    std::vector<Token> tokenList;
    QVector<Attribute> attributeList;
    int position = 0;
    // The long texts of a document fed in pieces, each marked by one byte in the kept ones.
    QVector<QString> heldTexts;
    // The held texts the scan has passed.
    int scanHeld = 0;
    struct Feeding
    {
        int maxBytes = 0;
        bool failed = false;
        bool inText = false; // since the last '>'
        int textStart = 0;
        bool held = false; // the text is being made into heldTexts.last()
        int heldUnits = 0;
        bool active = false;           // between begin() and finish()
        int complete = 0;              // the kept bytes up to here end where a construct does
        int scanned = 0;               // and up to here they are tokens
        int stoppedAt = -1;            // a scan waits here for a construct's end
        int rootEnd = -1;              // just past the root's end tag, once scanned
        int waitedComment = -1;        // a comment the scan waited at for its end
        int commentChecked = -1;       // and how far its text is checked
        QVarLengthArray<int, 64> open; // the elements open where the scan stands
        bool rootSeen = false;
        bool started = false; // the document's start, where a declaration may stand, is scanned
    } feeding;
};

} // namespace Luminorix
