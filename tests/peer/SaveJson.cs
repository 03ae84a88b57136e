using System.Collections.Generic;
using System.Globalization;
using System.Text;
using MorvaneSdk.GameTool.SaveData;

namespace UprightPeer
{
    // The save record in the JSON form of the save tool: fields in declaration order, unset strings
    // and absent lists as null.
    public static class SaveJson
    {
        public static string Describe(GameData data)
        {
            var json = new StringBuilder("{");
            json.Append("\"IsNotFirstGame\":").Append(data.IsNotFirstGame ? "true" : "false");
            json.Append(",\"Ver\":").Append(Text(data.Ver));
            json.Append(",\"PlayerName\":").Append(Text(data.PlayerName));
            json.Append(",\"Coin\":").Append(Number(data.Coin));
            json.Append(",\"Diamond\":").Append(Number(data.Diamond));
            json.Append(",\"Level\":").Append(Number(data.Level));
            json.Append(",\"PlayerBodyID\":").Append(Number(data.PlayerBodyID));
            json.Append(",\"PlayerTrailID\":").Append(Number(data.PlayerTrailID));
            json.Append(",\"ListSkins\":").Append(Items(data.ListSkins));
            json.Append(",\"ListTrails\":").Append(Items(data.ListTrails));
            return json.Append("}").ToString();
        }

        private static string Text(string text)
        {
            return text == null ? "null" : Json.Quote(text);
        }

        private static string Number(int value)
        {
            return value.ToString(CultureInfo.InvariantCulture);
        }

        private static string Items(List<ItemSaveData> items)
        {
            if (items == null)
                return "null";
            var json = new StringBuilder("[");
            for (int i = 0; i < items.Count; i++)
            {
                ItemSaveData item = items[i];
                if (i > 0)
                    json.Append(",");
                if (item == null)
                {
                    json.Append("null");
                    continue;
                }
                json.Append("{\"ID\":").Append(Number(item.ID)).Append(",\"IsBuyed\":")
                    .Append(item.IsBuyed ? "true" : "false").Append(",\"CountAds\":").Append(Number(item.CountAds))
                    .Append("}");
            }
            return json.Append("]").ToString();
        }
    }
}
