// Lines of a list that end with their record's key: the key stands after a
// run of blanks at the end of the line, out of sight, and the commands read
// it back from the line's last characters.
#pragma once

#include <QString>

class QAbstractItemView;
class QComboBox;

namespace zp {

// What a line shows: the line up to the run of eight or more blanks before
// its last word (the key), without trailing blanks; a line without such a
// run, whole.
QString Riga_senza_chiave(const QString& riga);

// The list shows each line as Riga_senza_chiave gives it, however wide it
// is; the lines keep their keys.
void NascondiChiaveRighe(QAbstractItemView* lista);
// The same for the lines of a list of choices, in its drop-down list.
void NascondiChiaveRighe(QComboBox* lista);

} // namespace zp
