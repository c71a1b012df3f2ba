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
-- the empty text. The export reads the table in one pass, in the order the
-- rows were added, so it carries no index that adding rows would have to
-- keep up to date.
CREATE TABLE Pages (
    ID_Text INTEGER NOT NULL REFERENCES Texts (ID),
    Page TEXT NOT NULL DEFAULT '' COLLATE UNICASE
);
