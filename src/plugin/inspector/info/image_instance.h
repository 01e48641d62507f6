#pragma once

#include "hostapi/cos.h"

#include <QByteArray>

/// The facts about one image as it is placed on a page. Lengths are in points.
struct CImageInstance {
    /// The image is a stream, or the dictionary of an inline image. Its colour space is passed along because an
    /// inline image may only name it.
    CImageInstance(CosObj image, CosObj colorSpace, const FixedMatrix& ctm);

    // The footprint on the page, in whole units counted from the image's top left corner.
    double m_left = 0;
    double m_bottom = 0;
    double m_boxWidth = 0;
    double m_boxHeight = 0;

    // In dots per inch along the image's own rows and columns; 0 for an edge without length.
    double m_xRes = 0;
    double m_yRes = 0;

    int m_width = 0; ///< In pixels, like the height.
    int m_height = 0;
    int m_components = 0;
    int m_bitsPerComponent = 0;
    QByteArray m_filters; ///< Each name of an array is followed by a comma and a blank.
    std::int64_t m_streamLength = 0; ///< As stored; 0 for an inline image.
    bool m_isMask = false;
    bool m_hasMask = false;
    bool m_hasSMask = false;

private:
    void ComputeBounds(const FixedMatrix& ctm);
    void ReadImageDict(CosObj image);
    void ComputeResolution(const FixedMatrix& ctm);
};
