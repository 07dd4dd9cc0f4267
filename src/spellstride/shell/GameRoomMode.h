// What the game room does once a win or a loss has waited its delay.
#pragma once

#include <array>
#include <string_view>

enum class GameRoomMode { Normal = 0, ShowUI = 1 };

inline std::array<std::string_view, 2> enumNames(GameRoomMode) { return {"Normal", "ShowUI"}; }
