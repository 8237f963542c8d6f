#ifndef VORNA_APP_ABOUTTEXT_H
#define VORNA_APP_ABOUTTEXT_H

#include <QString>

// The text of the About box: the program and its version, the copyright
// years, and the libraries in use with their versions. Not translated.
class AboutText
{
public:
    static constexpr int kFirstYear = 2010;

    // "2010" up to that year, "2010-<year>" after it.
    static QString copyrightYears(int year);
    static QString build(int year);
};

#endif
