// The benchmarks, each in the file of its subject. main.cpp tells what each measures, and against what.
#pragma once

#include "documents.h"

/// The project's side over the baseline's, each the median of several runs. Details go to standard error.
using Measure = double (*)(Documents& documents);

double MeasureOpen(Documents& documents);
double MeasureExpand(Documents& documents);
double MeasurePages(Documents& documents);
double MeasureStream(Documents& documents);
double MeasureHover(Documents& documents);
double MeasureFirstHover(Documents& documents);
double MeasureHoverMemory(Documents& documents);
double MeasureSearch(Documents& documents);
double MeasureSearchMemory(Documents& documents);
double MeasureDeepPages(Documents& documents);
double MeasureZoom(Documents& documents);

// The children's work. Each answers an exit status.

int OpenUntilPainted(const QString& file);
int SearchForMemory(const QString& file);
int LoadForMemory(const QString& file);

/// Prints a figure that goes into a ratio, to say how it came about.
void Detail(const QString& benchmark, const QString& what, double value);
