// What a report window shows: the text of its painted pages.
#pragma once
#include <QSignalSpy>
#include <QStringList>

#include "reports/pages/PageImages.h"
#include "reports/ui/ReportPagesView.h"
#include "reports/ui/ReportView.h"

namespace qel::test {

// The lines page n shows, one a line; empty until it is painted.
inline QString shownText(const CReportPagesView& pages, int page = 1) {
    const PageShot* shot = pages.isPainted(page) ? pages.shot(page) : nullptr;
    QStringList lines;
    if (shot)
        for (const PageLine& l : shot->text.lines) lines << l.text;
    return lines.join(QLatin1Char('\n'));
}
inline QString shownText(const CReportView& view, int page = 1) { return shownText(*view.pagesView(), page); }

// Waits, at most 20 s, until page n is painted and on show.
inline bool waitPainted(CReportPagesView& pages, int page) {
    QSignalSpy painted(&pages, &CReportPagesView::pagePainted);
    for (int tries = 0; tries < 200 && !pages.isPainted(page); ++tries) painted.wait(100);
    return pages.isPainted(page);
}

}  // namespace qel::test
