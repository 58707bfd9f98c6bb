// The texts of the member attribute panel: group and row labels (the apply side finds a row by
// its label, so display and apply share these), option texts and the various text.
#pragma once

namespace attrtext {

// Groups.
inline constexpr const char* kGroupShape = "형상특성";
inline constexpr const char* kGroupMaterial = "재료특성";
inline constexpr const char* kGroupOpening = "개구부특성";
inline constexpr const char* kGroupBoundary = "경계조건";
inline constexpr const char* kGroupDesign = "설계조건";
inline constexpr const char* kGroupLook = "표현특성";
inline constexpr const char* kGroupLink = "부재연결";

// Rows.
inline constexpr const char* kCoordX = "X좌표";
inline constexpr const char* kCoordY = "Y좌표";
inline constexpr const char* kCoordZ = "Z좌표";
inline constexpr const char* kSection = "단면";
inline constexpr const char* kThickness = "두께";
inline constexpr const char* kLength = "길이";
inline constexpr const char* kDepthI = "I단 보 춤";
inline constexpr const char* kDepthJ = "J단 보 춤";
inline constexpr const char* kNodeSub = "절점";
inline constexpr const char* kBetaAngle = "베타 앵글";
inline constexpr const char* kStepCount = "단 수";
inline constexpr const char* kCrane = "크레인";
inline constexpr const char* kPileCount = "파일개수";
inline constexpr const char* kPileRowsLeft = "좌/하 2열 행수";
inline constexpr const char* kPileRowsRight = "우/상 2열 행수";
inline constexpr const char* kMatlKind = "종류";
inline constexpr const char* kMatlName = "재료 이름";
inline constexpr const char* kUnitWeight = "단위중량";
inline constexpr const char* kOpeningBottom = "하단거리";
inline constexpr const char* kOpeningSize = "폭X높이";
inline constexpr const char* kFrameEnd = "프레임 연결조건";
inline constexpr const char* kEccentricitySub = "편심";
inline constexpr const char* kRefMemberSub = "기준 부재";
inline constexpr const char* kRefDirectionSub = "기준 방향";
inline constexpr const char* kLevelDiff = "단차이(단차보)";
inline constexpr const char* kLevelSub = "레벨";
inline constexpr const char* kLevelMoveDirSub = "레벨 이동방향";
inline constexpr const char* kLevelMoveDistSub = "레벨 이동거리";
inline constexpr const char* kFrameStiff = "프레임 강성조정계수";
inline constexpr const char* kWallStiff = "벽 강성조정계수";
inline constexpr const char* kSlabStiff = "슬래브 강성조정계수";
inline constexpr const char* kMomentRedist = "모멘트 재분배계수";
inline constexpr const char* kEffLength = "유효길이계수";
inline constexpr const char* kUnbraced = "비지지 길이";
inline constexpr const char* kSlenderLimit = "한계 세장비";
inline constexpr const char* kRebarDir = "배근방향";
inline constexpr const char* kSlabRebarType = "슬래브 배근타입";
inline constexpr const char* kRibDir = "골방향";
inline constexpr const char* kSupport = "서포트";
inline constexpr const char* kMembColor = "부재 색상";
inline constexpr const char* kBorderColor = "테두리 색상";
inline constexpr const char* kTransparency = "투명도";
inline constexpr const char* kSupportCond = "지지조건";
inline constexpr const char* kConnectedMembs = "연결부재";
inline constexpr const char* kOpeningSub = "개구부 ";
inline constexpr const char* kSlabLinkSub = "슬래브 연결";

// Values and options.
inline constexpr const char* kVarious = "다양함";
inline constexpr const char* kUndefined = "정의되지 않음";
inline constexpr const char* kPedestal = "페데스탈";
inline constexpr const char* kAuto = "Auto";
inline constexpr const char* kYes = "있음";
inline constexpr const char* kNo = "없음";
inline constexpr const char* kRebarTypeA = "A타입(A)";
inline constexpr const char* kRebarTypeB = "B타입(B)";
inline constexpr const char* kRebarTypeC = "C타입(C)";
inline constexpr const char* kMatlRC = "RC";
inline constexpr const char* kMatlSteel = "Steel";
inline constexpr const char* kMatlSRC = "SRC";
inline constexpr const char* kMatlUser = "User Defined";
inline constexpr const char* kBrick = "벽돌";
inline constexpr const char* kBlock = "블록";
inline constexpr const char* kUserDefined = "사용자 정의";

// Header of the grid.
inline constexpr const char* kHeaderName = "속성구분";
inline constexpr const char* kHeaderValue = "속성값";

}  // namespace attrtext
