#pragma once

#include <QString>

class QPainter;

namespace kit
{

// Shortens text by one character per pass, marking the cut with "~", until it fits maxWidth in
// the painter's font (or only "~" is left).
void fixTextLength(QPainter& painter, int maxWidth, QString text, QString& result);

} // namespace kit
