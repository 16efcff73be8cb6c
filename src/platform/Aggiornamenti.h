// Update layer: the program's link to its maker's update library.
//
// The program asks it at start-up whether a newer version can be downloaded,
// and the about box asks it to look for an update and offer it. No update
// service exists for this program, so the layer always answers that there is
// no update and never downloads anything.
#pragma once

#include <QString>
#include <cstdint>

namespace zp {

// Code that identifies the program to the update service.
inline const QString kCodiceProdottoAggiornamenti = QStringLiteral("ZEPLANO8");

// The start-up's call. With istanza 0 and modo 0 it asks whether an update
// exists and answers 1 when one can be downloaded, anything else when not;
// with the program's instance and modo -1 it downloads the update (its result
// means nothing). titolo is the application title, cartella the program
// folder without a closing separator.
int32_t DorvaneLiveUpdateEx(intptr_t istanza, int32_t modo, const QString& codice_prodotto,
                            const QString& titolo, const QString& cartella);

// The about box's call: looks for an update and offers it to the user by
// itself. Answers true when it offered one.
bool DorvaneLiveUpdate(const QString& codice_prodotto, const QString& titolo, const QString& cartella);

} // namespace zp
