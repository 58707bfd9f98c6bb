// The texts of the member attribute panel: group and row labels (the apply side finds a row by
// its label, so display and apply share these), option texts and the various text.
#pragma once

namespace attrtext {

// Groups.
inline constexpr const char* kGroupShape = "형상특성";
// These are plain character pointers, so == between two of them compares addresses. Compare
// through std::string to compare the text.
inline constexpr const char* kGroupMaterial = "재료특성";
inline constexpr const char* kGroupOpening = "개구부특성";
inline constexpr const char* kGroupBoundary = "경계조건";
inline constexpr const char* kGroupDesign = "설계조건";
inline constexpr const char* kGroupLook = "표현특성";
inline constexpr const char* kGroupLink = "부재연결";

// Rows.
inline constexpr const char* kCoordX = "X좌표";
// The three coordinate labels differ only in their first letter.
inline constexpr const char* kCoordY = "Y좌표";
inline constexpr const char* kCoordZ = "Z좌표";
inline constexpr const char* kSection = "단면";
inline constexpr const char* kThickness = "두께";
inline constexpr const char* kLength = "길이";
inline constexpr const char* kDepthI = "I단 보 춤";
inline constexpr const char* kDepthJ = "J단 보 춤";
// "Node". This text is also inside kNodeTop, kNodeBottom, kNodeI, kNodeJ and kNodeNumbers, so a
// search for it as part of a name matches all five.
inline constexpr const char* kNodeSub = "절점";
inline constexpr const char* kBetaAngle = "베타 앵글";
inline constexpr const char* kStepCount = "단 수";
inline constexpr const char* kCrane = "크레인";
inline constexpr const char* kPileCount = "파일개수";
// Number of rows in the left/bottom pair of columns; the next label is for the right/top pair.
inline constexpr const char* kPileRowsLeft = "좌/하 2열 행수";
inline constexpr const char* kPileRowsRight = "우/상 2열 행수";
inline constexpr const char* kMatlKind = "종류";
inline constexpr const char* kMatlName = "재료 이름";
inline constexpr const char* kUnitWeight = "단위중량";
inline constexpr const char* kOpeningBottom = "하단거리";
// Width X height, in that order. The text contains that of kHeight, so a search by part of the
// name for kHeight matches this label too.
inline constexpr const char* kOpeningSize = "폭X높이";
inline constexpr const char* kFrameEnd = "프레임 연결조건";
// "Eccentricity", the shared ending of kEccX, kEccY, kEccI and kEccJ.
inline constexpr const char* kEccentricitySub = "편심";
// "Reference member"; the next one is "reference direction". Their first word is the same, so it
// cannot tell the two apart.
inline constexpr const char* kRefMemberSub = "기준 부재";
inline constexpr const char* kRefDirectionSub = "기준 방향";
inline constexpr const char* kLevelDiff = "단차이(단차보)";
// "Level" is also the start of the next two labels. Where names are matched by part, test for the
// move direction and the move distance first.
inline constexpr const char* kLevelSub = "레벨";
inline constexpr const char* kLevelMoveDirSub = "레벨 이동방향";
inline constexpr const char* kLevelMoveDistSub = "레벨 이동거리";
// The three stiffness factors share their ending; only the first word (frame, wall, slab) tells
// them apart.
inline constexpr const char* kFrameStiff = "프레임 강성조정계수";
inline constexpr const char* kWallStiff = "벽 강성조정계수";
inline constexpr const char* kSlabStiff = "슬래브 강성조정계수";
inline constexpr const char* kMomentRedist = "모멘트 재분배계수";
// Contains the text of kLength, as does kUnbraced below, so the length row needs a match on the
// whole label.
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
// Also the last word of kMatlName; only a match on the whole label separates the two.
inline constexpr const char* kName = "이름";
// The same two words as in kGroupLink, in reverse order: here "connected members", there "member
// connection".
inline constexpr const char* kConnectedMembs = "연결부재";
// The space at the end is part of the text. It keeps this from matching kGroupOpening, where no
// space follows the word.
inline constexpr const char* kOpeningSub = "개구부 ";
inline constexpr const char* kSlabLinkSub = "슬래브 연결";
inline constexpr const char* kHeight = "높이";
inline constexpr const char* kArea = "면적";
inline constexpr const char* kNodeTop = "상단 절점";
inline constexpr const char* kNodeBottom = "하단 절점";
inline constexpr const char* kNodeI = "I단 절점";
inline constexpr const char* kNodeJ = "J단 절점";
inline constexpr const char* kNodeNumbers = "절점 번호";
inline constexpr const char* kEccX = "X방향 편심";
inline constexpr const char* kEccY = "Y방향 편심";
inline constexpr const char* kEccI = "I단 편심";
inline constexpr const char* kEccJ = "J단 편심";
// Not a match for kSlabLinkSub: the two words stand in the other order and without a space.
inline constexpr const char* kLinkedSlab = "연결슬래브 부재";
inline constexpr const char* kTargetSlab = "대상 슬래브";
// Parts of row names the edits look for.
inline constexpr const char* kXDirSub = "X방향";
// Found in kDepthI, kNodeI and kEccI; the J text below is found in the three matching J labels.
inline constexpr const char* kIEndSub = "I단";
inline constexpr const char* kJEndSub = "J단";
inline constexpr const char* kTopSub = "상단";
// "Bottom" is in kNodeBottom but also in kOpeningBottom, so by itself it does not prove a node
// row.
inline constexpr const char* kBottomSub = "하단";

// Values and options.
inline constexpr const char* kVarious = "다양함";
inline constexpr const char* kUndefined = "정의되지 않음";
inline constexpr const char* kPedestal = "페데스탈";
// Not the same text as kAutoText below, which is the Korean word; a comparison with one misses the
// other.
inline constexpr const char* kAuto = "Auto";
inline constexpr const char* kYes = "있음";
inline constexpr const char* kNo = "없음";
inline constexpr const char* kRebarTypeA = "A타입(A)";
inline constexpr const char* kRebarTypeB = "B타입(B)";
inline constexpr const char* kRebarTypeC = "C타입(C)";
inline constexpr const char* kMatlRC = "RC";
inline constexpr const char* kMatlSteel = "Steel";
inline constexpr const char* kMatlSRC = "SRC";
// Three texts for a user's own choice differ: this one, the Korean kUserDefined and the short
// kUser.
inline constexpr const char* kMatlUser = "User Defined";
inline constexpr const char* kBrick = "벽돌";
inline constexpr const char* kBlock = "블록";
inline constexpr const char* kUserDefined = "사용자 정의";
inline constexpr const char* kAutoText = "자동";
// Left/bottom and, next, right/top. The pile row labels kPileRowsLeft and kPileRowsRight begin
// with the same texts.
inline constexpr const char* kRefLeft = "좌/하";
inline constexpr const char* kRefRight = "우/상";
inline constexpr const char* kVerticalDir = "수직방향";
inline constexpr const char* kNormalDir = "법선방향";
inline constexpr const char* kByMembType = "부재 타입별";
inline constexpr const char* kOverall = "전체 설정";
inline constexpr const char* kSupportFixed = "Fixed";
inline constexpr const char* kSupportHinge = "Hinge";
inline constexpr const char* kSupportRoller = "Roller";
inline constexpr const char* kSupportFree = "Free";
inline constexpr const char* kUser = "User";

// The name of the crane edit's step.
inline constexpr const char* kStepCraneModify = "크레인 정보 수정";

// Refusals of the edits.
inline constexpr const char* kMsgOutsideStory = "[오류] 절점은 층 영역을 벗어날 수 없습니다.";
inline constexpr const char* kMsgCurvedSkipped = "[알림] 곡선부재는 제외됩니다";
// Says that the bottom node cannot be higher than the top one; the wording does not rule out equal
// heights.
inline constexpr const char* kMsgBottomAboveTop = "[오류] 하단절점은 상부절점보다 높을 수 없습니다.";
inline constexpr const char* kMsgRefMissing = "기준 부재를 입력하세요";
// At most two members, while the next message allows just one.
inline constexpr const char* kMsgRefTwoAtMost = "두개 부재이하만 입력할 수 있습니다.";
inline constexpr const char* kMsgRefOnlyOne = "하나의 부재만 입력할 수 있습니다.";
// Asks for a value greater than 0, so by its wording 0 itself is refused.
inline constexpr const char* kMsgDepthNotPositive = "[오류] 0보다 큰 값으로 입력해 주시기 바랍니다.";
// Asks for a depth smaller than the present section, so by its wording an equal depth is refused
// too.
inline constexpr const char* kMsgDepthAboveSection = "[오류] 현재 단면보다 작은 춤으로 입력해 주시기 바랍니다.";
inline constexpr const char* kMsgTrussSectionOnly = "트러스 세트 모드에서는 트러스만 단면 변경이 가능합니다.";
inline constexpr const char* kMsgTrussMaterialOnly = "트러스 세트 모드에서는 트러스만 재료 변경이 가능합니다.";
// The question before a design variable is written outside automatic member-type mode.
inline constexpr const char* kMsgDesignPrepare = "[알림] 설계 변수 입력을 위한 준비과정이 진행됩니다.";

// Images of the row buttons.
inline constexpr unsigned kBitmapDelete = 934;
inline constexpr unsigned kBitmapPileReduce = 960;

// Header of the grid.
inline constexpr const char* kHeaderName = "속성구분";
inline constexpr const char* kHeaderValue = "속성값";

}  // namespace attrtext
