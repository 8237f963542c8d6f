// One implant's part of a report page.
// Not built yet.
#include "graph/graph.h"

#include <QPainter>

void Graph::paintReport(QPainter *, const QRect &) {}
