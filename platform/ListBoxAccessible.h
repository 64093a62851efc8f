// What assistive technology learns of a TListBox: a list whose items are
// its rows, each named by its text, with the selected one, as it learns of
// a list view; not the table of cells that the list box is made of. An
// item's interface is made only when asked for, so a million rows cost
// nothing until a screen reader walks them.
#pragma once

// Makes every list box report itself so, from now on; once is enough.
void ReportListBoxesAsLists();
