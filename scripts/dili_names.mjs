// The names the city table shows. A county-level place keeps its own name
// unless another place of its province has the same name, or it is an urban
// district whose name alone says little: a name that districts of other
// prefectures carry too (鼓楼区), or one made of a direction or a word such
// as 城区 or 矿区. Those are named with their prefecture ("福州市鼓楼区").
// The place text "province-city" must fit the 30 GBK bytes of a birth record;
// a longer autonomous county takes its usual short form.
export const PLACE_TEXT_BYTES = 30;

// Every character of these names is one byte in GBK if ASCII, else two.
export const gbkBytes = (text) => [...text].reduce((n, ch) => n + (ch.charCodeAt(0) < 0x80 ? 1 : 2), 0);

// The peoples named in autonomous counties and banners.
const PEOPLES = ['蒙古', '回', '藏', '维吾尔', '苗', '彝', '壮', '布依', '朝鲜', '满', '侗', '瑶', '白',
  '土家', '哈尼', '哈萨克', '傣', '黎', '傈僳', '佤', '畲', '拉祜', '水', '东乡', '纳西', '景颇',
  '柯尔克孜', '土', '达斡尔', '仫佬', '羌', '布朗', '撒拉', '毛南', '仡佬', '锡伯', '阿昌', '普米',
  '塔吉克', '怒', '乌孜别克', '鄂温克', '德昂', '保安', '裕固', '京', '独龙', '鄂伦春', '赫哲'];

// The usual short form of an autonomous county or banner: its place name
// and 县 or 旗 (元江哈尼族彝族傣族自治县 -> 元江县).
function shortForm(name) {
  const m = /自治(县|旗)$/.exec(name);
  if (!m) return name;
  let cut = name.length;
  for (const people of PEOPLES) {
    const at = name.indexOf(people + '族');
    if (at > 0 && at < cut) cut = at;
  }
  return cut < name.length ? name.slice(0, cut) + m[1] : name;
}

const SAYS_LITTLE = /^(东|西|南|北|中|城|郊|矿|市中|市北|市南|新城|老城|城关|新|开发|高新)区$/;
const isDistrict = (p) => p.kind === 'area' && p.name.endsWith('区') &&
  Number(p.code.slice(4)) >= 1 && Number(p.code.slice(4)) <= 20;

export function namePlaces(sections, fail) {
  const prefecturesOf = new Map();  // district name -> prefecture codes
  for (const { places } of sections) {
    for (const p of places) {
      if (!p.prefecture || !isDistrict(p)) continue;
      if (!prefecturesOf.has(p.name)) prefecturesOf.set(p.name, new Set());
      prefecturesOf.get(p.name).add(p.prefecture.code);
    }
  }
  for (const { section, places } of sections) {
    const count = new Map();
    for (const p of places) count.set(p.name, (count.get(p.name) || 0) + 1);
    for (const p of places) {
      const shared = count.get(p.name) > 1;
      const vague = isDistrict(p) && p.prefecture &&
        (SAYS_LITTLE.test(p.name) || prefecturesOf.get(p.name).size > 1);
      const room = PLACE_TEXT_BYTES - gbkBytes(section) - 1;
      p.label = gbkBytes(p.name) <= room ? p.name : shortForm(p.name);
      if (!(shared || vague)) continue;
      if (!p.prefecture) fail(`${section} has two places named ${p.name} and no prefecture to tell them apart`);
      const full = p.prefecture.name + p.label;
      const short = p.prefecture.name.replace(/(市|地区|盟)$/, '') + p.label;
      p.label = gbkBytes(full) <= room ? full : short;
      if (gbkBytes(p.label) > room) fail(`${section}-${p.label} is longer than ${PLACE_TEXT_BYTES} bytes`);
    }
    const labels = new Set();
    for (const p of places) {
      if (labels.has(p.label)) fail(`${section} lists ${p.label} twice`);
      labels.add(p.label);
    }
  }
}
