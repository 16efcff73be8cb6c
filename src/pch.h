// Precompiled header shared by every target: the standard library and Qt.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
