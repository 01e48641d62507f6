#pragma once

#include "plugin/model/container_nodes.h"
#include "plugin/model/cos_values.h"

/// A stream's decoded data.
struct StreamData {
    QByteArray bytes; ///< With any byte-order mark. Empty when unreadable.
    /// Only whole data may be stored or saved as the stream's.
    DataState state = DataState::Whole;
    bool isUnicode = false; ///< It starts with the mark FE FF, and is no image's.

    /// The bytes after the mark.
    std::string_view Content() const;
};

/// Its only child, "Attributes", shows the stream's dictionary.
class CPDFNodeStream : public CPDFNodeCos {
public:
    /// The value text covers no more of the data than this.
    static constexpr qsizetype kMaxShownBytes = 10'000'000;

    CPDFNodeStream(CosObj object, CPDFNodeCos* parent, const QString& key);
    ~CPDFNodeStream() override;

    QString GetNodeClassName() const override { return "Stream"; }
    QString GetLabel(bool withType) const override;
    /// The lengths and the encoding. Reads no data: those of the decoded data are as of the last read.
    QString GetShortValue() const override;
    /// The data as text or as a hexadecimal dump; "Data Read Error", after an alert, when it is unreadable.
    QString GetValueText() const override;
    QString GetInfoText() const override;

    bool IsLeaf() const override { return false; }
    bool CanAdd() const override { return false; }
    /// Expands the attributes too.
    bool Expand() override;
    /// The node of an entry of the stream's dictionary. Builds children on the way.
    CPDFNodeCos* FindChild(const QString& key) override;

    /// Runs the stream editor. Only the parent's entry comes to refer to the new stream; the old one stays as it is.
    bool Edit() override;

    /// Up to kMaxStreamBytes of it. A host error is shown in an alert, and leaves the data unreadable.
    StreamData GetDecodedData() const;
    std::int64_t GetStreamLength() const { return Cos::StreamLength(GetCosObj()); }
    /// As of the last read, 0 before any; at most kMaxStreamBytes.
    qsizetype GetDecodedLength() const { return m_decodedLength; }

    void SetHexLineWidth(int bytesPerLine) { m_hexBytesPerLine = bytesPerLine; }

    virtual bool IsImage() const { return false; }
    /// A temporary node of the same class, outside the tree, on the very same stream.
    virtual std::unique_ptr<CPDFNodeStream> Clone() const;

protected:
    /// The key of a node that is in no tree.
    static inline const QString kTempKey = "Temp";

    QString LabelFor(const QString& type) const;

private:
    struct Cache;

    /// What was read last, for the one node that read it: nodes that the user has left hold no data.
    static Cache& SharedCache();

    bool ReconcileChildren() override;
    bool ValidateChild(CPDFNodeCos& child) override;
    CPDFNodeCos* GetAttributes();
    /// Keeps at least so many bytes, if there are as many.
    StreamData ReadData(qsizetype keep) const;
    StreamData Decode(qsizetype keep) const;

    int m_hexBytesPerLine = 16;
    mutable qsizetype m_decodedLength = 0;
    mutable bool m_isEndless = false; ///< The data goes on beyond kMaxStreamBytes.
    mutable bool m_isUnicode = false;
};

class CPDFNodeStreamDict : public CPDFNodeDict {
public:
    CPDFNodeStreamDict(CosObj object, CPDFNodeCos* parent, const QString& key);

    QString GetNodeClassName() const override { return "Stream Dictionary"; }

private:
    std::unique_ptr<CPDFNodeCos> MakeChild(CosObj value, const QString& key) override;
};
