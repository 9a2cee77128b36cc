/*
 * Holds the card text of the first-game deal and of the daily deals as constants, which
 * WinAbleGames turns into numbers through parseDeal when a deal is asked for. Text that does not
 * parse is not reported there but becomes a deal of zeros, so an edit must keep exactly 52 cards,
 * upper-case rank letters, lower-case suit letters and plain spaces. A card entered twice still
 * parses; only isCompleteDeal tells such a deal from a full pack. Card order decides the layout:
 * in the first-game deal, card 0 (9h) and card 8 (9c) both go to column 1.
 */
#include "deals/WinAbleGames.h"

namespace deals {

// Card 0 first; rank A 2-9 T J Q K, suit c s h d.
const char* const WinAbleGames::kFirstGameDeal =
    "9h 3d Kc Ts Ks Jd Th Qh 9c Js Kh Jh 7c Jc Tc Qs 8d 9s 3s Td 9d 8s 2d 8h Kd As Ac Qd 8c 2s 3c 6d 6c 4c 7h 5d 4d 5s 4s 6s 5h 3h Ad 2h Qc 6h 7s 7d 5c 4h 2c Ah";

// The position of an entry is its daily number, day mod 32, so swapping or inserting entries
// changes which deal a day gets: day 31 uses the last entry, day 32 the first and day 366 entry
// 14. Keep the comma after each string, because adjacent literals join into one, giving 104 cards
// that parseDeal rejects and moving the later entries up by one. A surplus entry does not compile,
// but an absent one leaves a null pointer at the end, which must not reach parseDeal. Entry 0
// starts "4d As", which parses to 4, 4, 1, 2.
const std::array<const char*, WinAbleGames::kDailyDeals> WinAbleGames::kDailyDealTable = {
    // daily deal 0
    "4d As Tc Ac 2d Ah Th 8h 6c 9h 2c 9s 6h 3c 3h 8s 9c 2h 4h Ad 4s Ts Kc 8d 8c 6s Js 5d 7d 4c Jh 7h Jc Qd Qc 5c Td Qs 5s Kd 7c 2s 3s Ks Jd 9d Kh 6d 5h 7s 3d Qh",
    // daily deal 1
    "6d 9s 9h As Qs Qc Ks Tc Jd Qh Kd 9c Kc Qd Td 6h Jh 6c Ts Th 5d 5s Js 3s 6s 3d 8s 8h 2s 2d 7s 4d 8c 8d Ac 9d 4s 7d 2h Jc 4h 5c 5h 4c 2c 7c Ad Ah 7h 3h Kh 3c",
    // daily deal 2
    "3h 4h 5h Kd Jh 3c Th 4c 2h 2d 2s 9s 4d 6c Jc Qh Ah 9d 6h Qs 7d 6s 8s 9c 5s Jd Td 7c Tc As Kc 4s 5d Ts 8c 8h 9h 8d 7h Ks Qd Kh 3d 7s 2c Qc Ad 3s Ac 5c Js 6d",
    // daily deal 3
    "5c Kc Jc Kh Js Qc Td 6c Qs Jd Ks 4c 5d Ts Jh 9s As 5s 2d 8s 6h 3s 4d 9c 2s 9d 4s Kd 8d 3d 8c Qh Ac Qd 2h 3h 7d Th 5h 9h 7s 6s 2c 3c 6d Ad Tc 8h Ah 7h 4h 7c",
    // daily deal 4
    "4c Kd 2s 7d 6s 9s Jh 8s 2d 6h 2c Kh Ks Ts As Qc 9d 2h 9h Ah 4h 7h 6d 3c 5d 4d Js 5c 3d Ac 5h 7s Qd 4s Qh Jd 8c 6c 5s Jc Td Th 8h 3h Kc Tc Qs 8d 9c 7c 3s Ad",
    // daily deal 5
    "Tc 8s Ts Jh 3c Qh Qs 9d Ks Td Kc Qc Kh 8d Qd Jd Kd 9s 5d Js As 2s 6c 8c 7s 5s 2d 6s 7c 3d 7d Ac 7h Jc 4d 8h 4s 9c 3s Ah Th 9h 4c 2c 2h 6d Ad 3h 5h 6h 4h 5c",
    // daily deal 6
    "5h 5c 9d 6d Kh Ts Ac 3h Td 2d Qs Kc Th 2c Ks 8h Ad Js Jh 6h Jd Qc 5d 2h 9c 7h 3d 2s 8d 9s 6s 4d 3c 3s Jc 5s 7d Qh 6c 7c As Ah Tc 4s 9h 8s 4c 8c 7s Kd 4h Qd",
    // daily deal 7
    "Kd Ts Kc 5c Td 9h Qc Th Jd 9d Qd 6d Jh Qh Jc Ks Js 5s 3c 3d 2d Kh 2s 9s 3s 7d 8c As 4s 7h 9c 8d 6s 8s 5d Tc Ac 7s 3h 2c Ad 5h 2h 6h 4d 4h 4c 8h Ah 7c Qs 6c",
    // daily deal 8
    "5s 6h 8s 9h 7s 5h Tc Qd 3c Ad 3h Kc Jc Ah 5c Td 2d 2s Jd 8h Qh 6d 9d 7c 8d Ac Th 7d 2h Kd Jh Js 2c 4d Kh 9s 6s 4c Qs 3d 5d 4s Ks 8c 3s Qc Ts 7h 4h As 6c 9c",
    // daily deal 9
    "3s Th Jc Ts 9d Tc Jd Kc Kh Js Qs Td Qd 9s Qh Jh Kd 9h 4d 4s Ks 8d 2c 7s 6s 8s 7d As 3d 6d Ac 5s 8c 8h Qc 2d 9c 5d 7c 2h 4c 3c Ad Ah 4h 6h 7h 2s 6c 5h 3h 5c",
    // daily deal 10
    "Kc 2h Qh Qs 4s 9h 9c As 6h 7h 8d 6d Ah Ts 5c 8h 9s Ks 2c Kd 3h 2s Jc Qc 3c Th 4d Kh Qd 5d Tc 8c 7c 5s 4h 7d 6s Jh Td Jd 4c 9d Ac 7s Ad 5h 6c Js 3d 2d 8s 3s",
    // daily deal 11
    "Qc Jh Kh Js Qd Jc Kc Tc Ks Td Jd Th 3h 8h Kd 6c 5d 8d 9h 9s 9c 4d 2d 4s As 8c 5s Qs 9d 2s Qh 8s 3d 3s 2c 7c 6h Ad 7d 7h 5c 5h 4c 4h Ah 3c 2h 7s Ac Ts 6s 6d",
    // daily deal 12
    "Qs 4h 5s 3s Ah 7c 6d Qd 8s Qh 7d Kd 7s 5d Kh 6s 6c 8d 4s 5c 3c 9h Ad 6h 9s 5h 9c Jc 7h As Ks 4d Ts 2h Js 2s 3h 2c 8c 8h 4c 9d Td Jd Qc Ac Jh Kc Th 2d 3d Tc",
    // daily deal 13
    "Qc Ts Jd Ks Th Kd Kh 9c Qs Kc Qd Qh Jh Js 2s 9s 8s As 9d Tc 9h Ac 8h 7c 3s Td 2d 8c 5d 6h 5h 7h 6d 5c 6c Jc 7d 5s 8d 3d 4s 3c Ad 7s 3h 2c Ah 4c 2h 4d 6s 4h",
    // daily deal 14
    "2s 3s 2c Qs Ah Jh 4c Qd 5h 8d 3d 7d Qh Kd Kh 9h 5c 9c 3c 5s Th Tc Td 6h 8c 3h 2d Js Jc 2h Ad Jd 4d As 7c 9d Kc 6s 5d Ts Ac 7h 8s 7s 9s Qc 6c 4h 6d 4s 8h Ks",
    // daily deal 15
    "Js Qd Jh Qh Qs 9d Ks Qc 5d 2d 9s Th Tc Ts Ac Td 4s 9h 7d 3s 8d Jc 4d 8c Kc As 6s 8s Kh Kd 3d 6d 7s 2s Jd 8h 5s 9c Ah 7h 3h 6c 2h 4h 5c 6h 7c 2c 4c 3c Ad 5h",
    // daily deal 16
    "6h Qh 3s 5h Ks 7h Th 6c Qs 9h 2c Qd Tc Kd 4d Kc 8c Kh Ac 9s Ad Jh 5d 6s 9d 6d Js 2s 3d As 9c 4h 4c 3h 7s 8h 3c Jc 8s 7d 5c Ts 4s 7c 8d 2h Ah Jd 2d 5s Td Qc",
    // daily deal 17
    "9d 8s 9h Kc 9s Ts Jh Th Ks Td Qc Qh Js Kd 8d Qs Kh Jc Jd 2h 4d 7s 8h Ac 5s 2d 3d 4s As 3s 5d 2s Qd Tc 7d 6d 6s 4h 6h 2c 8c Ah 3h 6c 5c 7c 3c 4c 9c Ad 5h 7h",
    // daily deal 18
    "Jc 8c Ad Kd Qs 5h 7s Ac Ts Qh 7c 3s 5s Kc Jh Qd 8h 4s Tc 9c 6d Qc 2c 8d 3h 4d Kh 4h 2h Ks 4c 9h 6c Th 8s 3c Td 2s 3d Jd 2d As 6s 9s 5d Js Ah 7d 5c 9d 6h 7h",
    // daily deal 19
    "Tc Qh Qc Ad Ks 2s Qd 6d Kd Jc Qs Ts 9d Kh Kc Th 9h 4s 2d 5d As 7s 4d 8c Td 5c 3d 8h 9s 9c 6s Js 5s 3s 8s Jh 4c 6c 2c 7h 4h 7d 7c 8d Jd 3h 6h 3c Ac 5h Ah 2h",
    // daily deal 20
    "3d 5h 4s 2d 5s 9d Ac 5c Tc 3c 8d Ts 8c As 7c Td 9h Kd Qd Js Ks 3s 5d Jh Jc 6c 6h 2h Th Qs 3h 7d 9c Qh Ah 6d Jd 2c 8s 4c Kh 4h 8h Ad 6s 2s 9s 4d 7h Qc 7s Kc",
    // daily deal 21
    "Js Tc Kd 9h Ks 6c Qs Jc 9d 9s Qd Qc Ts Jh Kh Th 3h Td 5d 8s Ac 8c 8h 2s Jd 2d 9c 4d As 8d 3s 3d 5s 2c 5h 5c 7c 3c 6d 6h Kc 7h 2h Qh 6s 4c Ah 4h 4s 7d Ad 7s",
    // daily deal 22
    "9d Tc 6d Jh 2s 8d 8h 9c 5d 3s Kh Ts Th 8s 2h 6s Kc Qs Td 5c Kd Ah 2c Qh 3c Ks Jd 4h Ac 8c Ad 4s 6c 7h 7s 4c Qd 9h 7c Js Qc 5s 4d As Jc 9s 6h 3h 3d 5h 7d 2d",
    // daily deal 23
    "Jh Kh Th Jd Qh Qc 7h 5s Jc 9h 6c Js Ks Ts 9d Qs Kc 8h 8s Qd 8c Ac 4d 3d 9c 8d Ad 2d 9s 3s As 2s 3c Kd 7c 2h 6d 5d Tc 4h 7d 5c 6h 4c 6s 4s 2c Ah 7s Td 3h 5h",
    // daily deal 24
    "9d 5h Ts Jh 7s Ad 6h Qs Kc Ah Jc 3c 5d 5s 3d Ac 4h Kd 8s 8c 7h 4c 8h 3h Th Qc Qh 2h 6c 9s Jd Tc 9h Js 2d 6d 7d 3s 6s Td 2s 4s Kh 4d 7c 2c 9c As Ks 8d Qd 5c",
    // daily deal 25
    "Th Kc Qh Qc 3s Ks Tc 9h 9d 9s 4h 3h Td Qs Jh Jd Ts Kd Js 8h 9c 3d 8c 5s 7s 6s Kh 4s 4d 2s 5d Ac As 2d 8d 8s 2h 6c 7h 3c 4c Ah 5h Jc 2c 7d 7c Ad 6h 5c 6d Qd",
    // daily deal 26
    "5d 9s Qs 5s Ad 5c Tc Ac 2d 6h As 3d Th Ks 4s 7c Kh 4c Ah 7d Kc 8d Jd 8s Td Js 8h 8c Jc 4h 6c 3c 6s Qh 6d 5h 7s 4d Jh Qd 9h 2h Ts 9c 2c 3h 9d 3s 2s Kd 7h Qc",
    // daily deal 27
    "Ts Qh Th Js 8h 8s 9s 9c 9d As Qs 9h Kd Jc Ks Jd Tc 8d Jh Qd Kh 8c 6s 7c 2d 5d 4s 7s 3s 6h Kc Ac 7d 3d 7h 4d Qc 5s Td 2s 4c Ah 4h 5c 2h 2c Ad 6c 3c 6d 5h 3h",
    // daily deal 28
    "Ts 6h 8s 9d 9h 4d Jd 3c Ac 9s 4c 4h 7s 8d 8h 6s 8c Qs Th Ad 7h 5s Kd 6c Qc Kh Tc 2c 2h 7c 6d 5c As Js Kc Td Ah 7d Qh 5d 3s 2d Jc 4s 9c 3d 5h Ks Qd Jh 2s 3h",
    // daily deal 29
    "Kc Td 4s Kh Js 8h Qh 8d Ks Qc 2d Tc Qd Qs Th 9c Ac 8s 4d 9d 2s Jh 9h 6s 5s 7h 7s 3d Ts 6d As 9s Jd 5d Kd 3s 7c 7d Ad 6c 8c Jc 5c 2h 3h 3c 5h 6h 2c 4h 4c Ah",
    // daily deal 30
    "4h Qh 5s Ad 9c 8c Ks 7c 9d Kc 6h 9s Qd 7d 2c 2d Th 4d 9h Qs Ac 3d 3s 2h Js 3c 8d Kh Td 7s 2s Jd Jh 6c 3h 8s Jc Tc 6s Ts Ah 7h 8h As 5c 4c 4s 5h Qc Kd 5d 6d",
    // daily deal 31
    "Qs 7d Qh Ts Kh Kc 9d Qd Td Jd Jc Qc Js Tc 6s Kd 8h 7s 8c 4s 5d 8s 9c Ks 5s 2d 9s As Jh 8d 9h 2s 3s 3c 4d Ac 6d 3d 2h 6c Ad Ah Th 6h 4h 5c 4c 7c 2c 7h 3h 5h",
};

}  // namespace deals
