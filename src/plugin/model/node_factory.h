// Decides which class of node shows an object. The parent may be null, and is not given the new node.
#pragma once

#include "plugin/model/cos_node.h"

class CPDFNodeDict;
class CPDFNodeStream;

/// A node that is ready for the tree: see FinishNode.
std::unique_ptr<CPDFNodeCos> CreateNode(CosDoc doc, CosObj object, CPDFNodeCos* parent, const QString& key);

/// These two only construct the node.
std::unique_ptr<CPDFNodeDict> CreateDictNode(CosObj dict, CPDFNodeCos* parent, const QString& key);
std::unique_ptr<CPDFNodeStream> CreateStreamNode(CosObj stream, CPDFNodeCos* parent, const QString& key);

/// Gives a constructed node its document, its item text and, if it is a container, its placeholder child.
std::unique_ptr<CPDFNodeCos> FinishNode(CosDoc doc, std::unique_ptr<CPDFNodeCos> node);

/// The object; or, after a message box that names the key, the null object when its type cannot be read.
CosObj ReadableOrNull(CosObj object, const QString& key);
