-- The scratch database of the word-list creation job, shipped empty as
-- "template.mdb". Texts compare and sort without regard to letter case
-- (the UNICASE collation that every connection of the program registers).

-- One row per distinct gathered text; ID is the counter that Pages refers to,
-- one above the highest ID in the table when a row is added. (Ids mean
-- nothing beyond that link, so the extra table that AUTOINCREMENT keeps to
-- never hand out an id twice would only cost time.)
-- The unique index keeps texts that differ only in case together.
CREATE TABLE Texts (
    ID INTEGER PRIMARY KEY,
    Text TEXT NOT NULL DEFAULT '' COLLATE UNICASE
);
CREATE UNIQUE INDEX TextsByText ON Texts (Text);

-- One row per occurrence of a text; Page is a sheet number, a layer name or
-- the empty text.
CREATE TABLE Pages (
    ID_Text INTEGER NOT NULL REFERENCES Texts (ID),
    Page TEXT NOT NULL DEFAULT '' COLLATE UNICASE
);
-- The export reads the distinct pages of one text in page order: with the
-- pages in the index (in the column's collation) that is a walk along it,
-- with neither the table nor a sort. The word-list job drops it while it
-- adds rows and builds it again over all of them at the end (WordListDb.cpp
-- holds the same definition), which also gives it to files made from an
-- older template.
CREATE INDEX PagesByTextAndPage ON Pages (ID_Text, Page);
