// Arrays with a meaning. Their parents choose these classes by key.
#pragma once

#include "plugin/model/container_nodes.h"
#include "plugin/util/cos_access.h"

/// An array of a set length, whose elements are named by their coordinate.
class CPDFNodeCoordinates : public CPDFNodeArray {
public:
    bool AddEntry() override { return false; }

protected:
    CPDFNodeCoordinates(CosObj object, CPDFNodeCos* parent, const QString& key, std::span<const char* const> labels,
                        Capabilities elementCapabilities);

private:
    QString KeyOfElement(int index) const override;
    /// With a colon after the coordinate.
    QString KeyInMessage(const QString& key) const override;
    std::unique_ptr<CPDFNodeCos> MakeChild(CosObj value, const QString& key) override;

    std::span<const char* const> m_labels;
    Capabilities m_elementCapabilities;
};

class CPDFNodeRect : public CPDFNodeCoordinates {
public:
    CPDFNodeRect(CosObj object, CPDFNodeCos* parent, const QString& key);

    QString GetNodeClassName() const override { return "Rectangle"; }
};

class CPDFNodeMatrix : public CPDFNodeCoordinates {
public:
    CPDFNodeMatrix(CosObj object, CPDFNodeCos* parent, const QString& key);

    QString GetNodeClassName() const override { return "Matrix"; }
};

/// A page's array of content streams.
class CPDFNodeContentArray : public CPDFNodeArray {
public:
    using CPDFNodeArray::CPDFNodeArray;

    QString GetNodeClassName() const override { return "Content Array"; }
    /// With Shift held it is ViewCombined.
    bool AddEntry() override;

    /// Shows all the streams as one in the stream editor, read-only.
    void ViewCombined() const;
    /// A form in the target document of the streams' data, with copies of the page's box and resources. The null
    /// object when the data is too large to hold; a stream that cannot be read raises.
    TempCosObj BuildCombinedForm(CosDoc target) const;
};
