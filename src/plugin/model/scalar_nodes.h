// The nodes without children. A value that cannot be read shows as "NULL".
#pragma once

#include "plugin/model/cos_node.h"

class CPDFNodeNull : public CPDFNodeCos {
public:
    CPDFNodeNull(CosObj object, CPDFNodeCos* parent, const QString& key);

    QString GetNodeClassName() const override { return "NULL"; }
    QString GetValueText() const override { return "NULL"; }
};

/// Shows its key alone: a marker such as a container's placeholder, or an object of an unknown type.
class CPDFNodeUnknown : public CPDFNodeCos {
public:
    CPDFNodeUnknown(CosObj object, CPDFNodeCos* parent, const QString& key);

    QString GetLabel(bool /*withType*/) const override { return {}; }
    void UpdateItemText() override { SetItemText(GetName()); }
    QString GetInfoText() const override;

    /// What a marker explains in the pane, in place of the info of a node without a value.
    void SetExplanation(QString text) { m_explanation = std::move(text); }

private:
    QString m_explanation;
};

class CPDFNodeBool : public CPDFNodeCos {
public:
    CPDFNodeBool(CosObj object, CPDFNodeCos* parent, const QString& key);

    QString GetValueText() const override;
    bool Edit() override;
};

class CPDFNodeInteger : public CPDFNodeCos {
public:
    CPDFNodeInteger(CosObj object, CPDFNodeCos* parent, const QString& key);

    QString GetNodeClassName() const override { return "Integer"; }
    QString GetValueText() const override;
    bool Edit() override;
};

/// An annotation's /F.
class CPDFNodeAnnotFlags : public CPDFNodeInteger {
public:
    CPDFNodeAnnotFlags(CosObj object, CPDFNodeCos* parent, const QString& key);

    QString GetNodeClassName() const override { return "AnnotFlags"; }
    QString GetTypeLabel() const override { return "Flags"; }
    QString GetInfoText() const override;
    bool Edit() override;
};

class CPDFNodeFixed : public CPDFNodeCos {
public:
    CPDFNodeFixed(CosObj object, CPDFNodeCos* parent, const QString& key);

    QString GetNodeClassName() const override { return "Fixed"; }
    QString GetValueText() const override;
    bool Edit() override;
};

class CPDFNodeName : public CPDFNodeCos {
public:
    CPDFNodeName(CosObj object, CPDFNodeCos* parent, const QString& key);

    QString GetNodeClassName() const override { return "Name"; }
    QString GetValueText() const override;
    bool Edit() override;
};

/// Its hexadecimal mode is the string object's own. GetCosStringText tells the string's encoding.
class CPDFNodeString : public CPDFNodeCos {
public:
    CPDFNodeString(CosObj object, CPDFNodeCos* parent, const QString& key);

    QString GetNodeClassName() const override { return "String"; }
    /// The text, or in hexadecimal mode a dump of the bytes after any byte-order mark.
    QString GetValueText() const override;
    QString GetInfoText() const override;
    bool IsHexMode() const override;
    void SetHexMode(bool on) override;
    bool Edit() override;
};
