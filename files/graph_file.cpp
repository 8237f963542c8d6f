// One implant block of the acquisition file.
// Not built yet.
#include "graph/graph.h"

#include <QTextStream>

bool Graph::writeTo(QTextStream &) { return false; }
bool Graph::readFrom(QTextStream &) { return false; }
