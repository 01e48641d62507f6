// Strings and streams as an encrypted file holds them. Without encryption, everything here passes data through.
#pragma once

#include "host/pdf/mupdf.h"

#include <string>

namespace host {

class Document;

/// The indirect object that the data belongs to, on which its key depends.
struct ObjectId {
    int number = 0;
    int generation = 0;
};

/// Whether strings and streams are in the clear unless a stream names a crypt filter of its own, as an
/// attachment may. All else can then be read without the key, and MuPDF reads it as the file has it.
bool EncryptsOnlyChosenStreams(pdf_document* pdf);

std::string EncryptString(pdf_document* pdf, ObjectId owner, std::string_view bytes);

/// The stream's dictionary tells whether, and with which crypt filter, its data is encrypted. Where that
/// needs the key of a document that was opened without it, both throw.
std::string EncryptStream(const Document& document, ObjectId owner, pdf_obj* dict, std::string_view bytes);
StreamPtr DecryptStream(const Document& document, ObjectId owner, pdf_obj* dict, StreamPtr stored);

} // namespace host
