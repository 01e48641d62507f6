// The two documents that the walk goes over. Each has pages, annotations, a form field, images, text, forms
// and streams, and indirect objects that several places share.
#pragma once

#include <QByteArray>

QByteArray FirstDocument();
QByteArray SecondDocument();
