#pragma once
// The scene that hosts a popup layer; the medal popup hands its answer back by it.
// None: a medal popup not opened yet.
enum class PopupOwner { None = 0, Title = 2, StageMap = 3, Pause = 5, Shop = 7 };
