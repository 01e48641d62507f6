// Owners for what the host lends.
#pragma once

#include "hostapi/acro_view.h"
#include "hostapi/as_extra.h"
#include "hostapi/pdf_edit.h"

#include <memory>

// Calls the release function given as a template argument, so the deleter holds no state.
// unique_ptr skips it for a null pointer.
template <const auto& Release>
struct Releaser {
    void operator()(auto* lent) const { Release(lent); }
};

// unique_ptr adds the pointer itself, so it is given the Referent of the handle type. The release
// function is part of the type, which keeps OwnedPageContent and OwnedFormContent apart though
// both hold a ContentRef.
template <typename Ref, const auto& Release>
using Owned = std::unique_ptr<Referent<Ref>, Releaser<Release>>;

template <typename T>
using HostMemory = Owned<T*, AcroSupport::Free>;

using OwnedFile = Owned<FileRef, AcroSupport::CloseFile>;
using OwnedPath = Owned<PathRef, AcroSupport::ReleasePath>;
using OwnedStream = Owned<StreamRef, AcroSupport::CloseStream>;
using OwnedText = Owned<TextRef, ASExtra::DestroyText>;
using OwnedPage = Owned<PageRef, PDModel::ReleasePage>;
using OwnedMenu = Owned<MenuRef, AcroView::ReleaseMenu>;
using OwnedPort = Owned<Port*, AcroView::ReleasePort>;
using OwnedPageContent = Owned<ContentRef, PagePDEContent::Release>;
using OwnedFormContent = Owned<ContentRef, PDFEditRead::ReleaseContent>;
using OwnedElement = Owned<ElementRef, PDFEditRead::ReleaseElement>;
