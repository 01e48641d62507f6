// Strings and streams as an encrypted file holds them. Without encryption, everything here passes data through.
#pragma once

#include "host/pdf/mupdf.h"

#include <string>

namespace host {

/// The indirect object that the data belongs to, on which its key depends.
struct ObjectId {
    int number = 0;
    int generation = 0;
};

std::string EncryptString(pdf_document* pdf, ObjectId owner, std::string_view bytes);

/// The stream's dictionary tells whether, and with which crypt filter, its data is encrypted.
std::string EncryptStream(pdf_document* pdf, ObjectId owner, pdf_obj* dict, std::string_view bytes);
StreamPtr DecryptStream(pdf_document* pdf, ObjectId owner, pdf_obj* dict, StreamPtr stored);

} // namespace host
