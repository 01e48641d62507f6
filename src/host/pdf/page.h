#pragma once

#include "host/pdf/display_list.h"
#include "host/pdf/drawing_time.h"
#include "hostapi/pd_model.h"

#include <QImage>
#include <QTransform>

namespace host {

class Document;

/// What the page tree's root says it holds; the pages need not all be there. 0 without a page tree.
int PageCount(Document& document);

/// A page as it was laid out when this object was made: make another after its document has changed.
///
/// "Upright space" is the page as it is shown: in points, turned by /Rotate and scaled by /UserUnit, with the
/// origin at the crop box's top left corner and y growing downwards.
class Page : public Referent<PageRef> {
public:
    /// Throws an Error that says why the page cannot be had.
    Page(Document& document, int index);

    /// Throws once the document has closed.
    Document& GetDocument() const;
    int Index() const { return m_index; }
    /// The page's dictionary.
    CosObj Object() const { return m_object; }
    /// Its own or inherited /Resources, or the null object.
    CosObj Resources() const;

    /// 0, 90, 180 or 270.
    int Rotation() const { return m_rotation; }
    /// What is shown of page space.
    QRectF CropBox() const { return m_cropBox; }
    /// In upright space.
    QSizeF Size() const { return m_toUpright.mapRect(m_cropBox).size(); }
    /// From page space to upright space.
    const QTransform& ToUpright() const { return m_toUpright; }

    /// From page space to upright space, for this annotation: one that does not rotate stays upright, hung
    /// at its upper left corner.
    QTransform AnnotToUpright(Annot annot) const;
    /// Where the annotation is shown, in upright space.
    QRectF AnnotBounds(Annot annot) const;

    /// Runs the content, with the annotations' appearances, into a list in upright space: draw it with
    /// DrawPage. Damaged content is recorded as far as it goes. Throws DrawingStopped when it takes longer than the
    /// time limit.
    DisplayList Record(std::chrono::milliseconds timeLimit = kDrawingTimeLimit) const;
    /// Record and DrawPage at once, on this thread: each has the time limit.
    QImage Render(double scale, const QRect& pixels, std::chrono::milliseconds timeLimit = kDrawingTimeLimit) const;

private:
    DocRef m_doc;
    int m_index;
    CosObj m_object;
    int m_rotation = 0;
    QRectF m_cropBox;
    QTransform m_toUpright;
};

} // namespace host
