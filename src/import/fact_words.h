// The words of the facts of a file that its rows hold and the list
// cannot, or that were written otherwise than published (their kinds
// are in convert.h): for a list, or for a book, which has the published
// data beside its list and loses less.
#ifndef QUORIN_IMPORT_FACT_WORDS_H_
#define QUORIN_IMPORT_FACT_WORDS_H_

#include <string>

#include "convert.h"

// Whether a book that draws the published data beside the list loses
// what a fact says the list cannot hold: a book has whole names and
// remarks, marks other bases, and shows the names as the data means.
bool lost_in_book(file_fact fact);

// The words of a fact of the file, at its first row; for_book, as the
// book's maps read the row, beside its world data, which shows it as
// published.
std::string fact_words(file_fact fact, const fact_count &c, const file_tally &t,
                       bool for_book);

#endif  // QUORIN_IMPORT_FACT_WORDS_H_
